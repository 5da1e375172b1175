/*
 * Fills the SDK's init record in one pass. The UI language picks the branding name, the SDK
 * language and the icons, diagnostics are switched on, and the customized-UI feature is added only
 * where the install settings ask for it.
 */
#include "login/SDKInitParam.h"

#include "common/InstallSettings.h"
#include "resources/ResourceIds.h"

using namespace ZOVIDER;

namespace {

constexpr unsigned int kSDKLogFileSizeMB = 5;

}  // namespace

void FillInitParam(InitParam& param, UILanguage language, const CInstallSettings& settings, HMODULE module)
{
    // Resetting first means that every field not set below keeps InitParam's default value rather
    // than any earlier content.
    param = InitParam{};
    param.webDomain = settings.WebDomain().c_str();
    param.brandingName = IsEnglish(language) ? L"Talvero" : L"鹭汀云";
    param.supportUrl = settings.DownloadPage().c_str();
    param.resourceModule = module;
    param.iconId = IDI_TALVERO;
    param.smallIconId = IDI_TALVERO;
    param.sdkLanguage = IsEnglish(language) ? SDK_LANGUAGE_ENGLISH : SDK_LANGUAGE_CHINESE;
    param.enableDumps = true;
    param.enableLog = true;
    param.logFileSizeMB = kSDKLogFileSizeMB;
    // The optional-feature mask is either the customized-UI flag alone or 0.
    param.optionalFeatures = settings.CustomizedUI() ? static_cast<unsigned int>(OPTIONAL_FEATURE_CUSTOMIZED_UI) : 0u;
    param.enableHardwareAcceleration = true;
    param.videoQualityLevel = 1;
    param.audioQualityLevel = 1;
}
