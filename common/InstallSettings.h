#pragma once

#include <string>

// Settings of the installation, from Talvero.ini in the folder of the
// executable (the build writes it from its TALVERO_* cache variables). The
// application key and secret are never to be logged or shown.
class CInstallSettings {
public:
    // The installation's settings, read once from the executable's folder.
    static const CInstallSettings& Get();

    // Reads <folder>\Talvero.ini; a missing file or value gives empty texts.
    explicit CInstallSettings(const std::wstring& folder);

    const std::wstring& AppKey() const { return appKey_; }
    const std::wstring& AppSecret() const { return appSecret_; }
    const std::wstring& WebDomain() const { return webDomain_; }
    const std::wstring& DownloadPage() const { return downloadPage_; }
    const std::wstring& ReportEndpoint() const { return reportEndpoint_; }
    const std::wstring& ApiDomain() const { return apiDomain_; }
    const std::wstring& MainInviteHost() const { return mainInviteHost_; }
    const std::wstring& SecondInviteHost() const { return secondInviteHost_; }
    const std::wstring& SupportPhone() const { return supportPhone_; }
    // Starts the SDK in customised-UI mode (off unless the value is "1").
    bool CustomizedUI() const { return customizedUI_; }

    // The file the settings come from.
    const std::wstring& FilePath() const { return file_; }
    // False when the file is missing, empty or cut short: it does not hold the
    // application key and secret whole (36 letters and digits each).
    bool IsReadable() const { return readable_; }

    // The folder of the running executable, with its final backslash.
    static std::wstring ExecutableFolder();

private:
    std::wstring file_;
    bool readable_ = false;
    std::wstring appKey_;
    std::wstring appSecret_;
    std::wstring webDomain_;
    std::wstring downloadPage_;
    std::wstring reportEndpoint_;
    std::wstring apiDomain_;
    std::wstring mainInviteHost_;
    std::wstring secondInviteHost_;
    std::wstring supportPhone_;
    bool customizedUI_ = false;
};
