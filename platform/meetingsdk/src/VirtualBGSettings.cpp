// The virtual-background setting context: the background images and videos
// the SDK knows (its own entry without a background first), added from
// files, removed and put behind the user, a real green screen instead, and
// the pick of its key colour. The camera preview shows the one in use.

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <memory>
#include <vector>

#include "SettingContexts.h"

namespace ZOVIDER::sim {

namespace {

// Compared against extensions already lower-cased by SplitFileName, so "PNG" matches "png".
const wchar_t* const kImageExtensions[] = {L"bmp", L"png", L"jpg", L"jpe", L"jpeg"};
const wchar_t* const kVideoExtensions[] = {L"mp4", L"mov"};

// One entry of either list. builtIn marks the SDK's own entry without a background, which Remove
// refuses.
class Background final : public IVirtualBGItem {
public:
    const wchar_t* GetFilePath() override { return path.c_str(); }
    const wchar_t* GetName() override { return name.c_str(); }

    std::wstring path;
    std::wstring name;
    bool builtIn = false;
};

// Holds pointers owned by the context's all_. GetItem answers null for an index outside 0 to count
// − 1.
class BackgroundList final : public IList<IVirtualBGItem*> {
public:
    int GetCount() override { return static_cast<int>(entries.size()); }
    IVirtualBGItem* GetItem(int index) override
    {
        return index >= 0 && index < GetCount() ? entries[static_cast<size_t>(index)] : nullptr;
    }

    std::vector<Background*> entries;
};

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// The file's name without its folder, and its extension in lower case.
void SplitFileName(const std::wstring& path, std::wstring& stem, std::wstring& extension)
{
    // Both separators are accepted. Example: "C:\pics\Beach.Day.PNG" gives stem "Beach.Day" and
    // extension "png". A name with no dot gets an empty extension.
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    stem = dot == std::wstring::npos ? name : name.substr(0, dot);
    extension = dot == std::wstring::npos ? std::wstring() : Lower(name.substr(dot + 1));
}

bool IsExistingFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A directory of that name counts as no file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Keeps the supported and green-screen flags in values, and two lists whose entries all live in
// all_. used_ points at the entry in use. Reset must run before the lists are first used.
class VirtualBGContext final : public IVirtualBGSettingContext {
public:
    bool IsVirtualBGSupported() override { return ReadStored(L"IsVirtualBGSupported", values.supported); }
    bool IsGreenScreenUsed() override { return ReadStored(L"IsGreenScreenUsed", values.greenScreen); }
    SDKResult SetGreenScreenUsed(bool used) override
    {
        LogCall(L"SetGreenScreenUsed", {Flag(L"value", used)});
        if (SDKResult refused = CheckUsable(L"SetGreenScreenUsed"))
            return refused;
        values.greenScreen = used;
        RepaintCameraPreview();
        return SDKERR_SUCCESS;
    }
    SDKResult AddBGImage(const wchar_t* filePath) override { return Add(L"AddBGImage", images_, filePath, false); }
    SDKResult RemoveBGImage(IVirtualBGItem* item) override { return Remove(L"RemoveBGImage", images_, item); }
    IList<IVirtualBGItem*>* GetBGImageList() override { return List(L"GetBGImageList", images_); }
    SDKResult UseBGImage(IVirtualBGItem* item) override { return Use(L"UseBGImage", images_, item); }
    SDKResult BeginPickKeyColor() override
    {
        LogCall(L"BeginPickKeyColor");
        if (SDKResult refused = CheckUsable(L"BeginPickKeyColor"))
            return refused;
        // Only checks whether the pick is allowed; nothing changes.
        if (!values.greenScreen)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the key colour is picked from a green screen");
        return SDKERR_SUCCESS;
    }
    SDKResult AddBGVideo(const wchar_t* filePath) override { return Add(L"AddBGVideo", videos_, filePath, true); }
    SDKResult RemoveBGVideo(IVirtualBGItem* item) override { return Remove(L"RemoveBGVideo", videos_, item); }
    IList<IVirtualBGItem*>* GetBGVideoList() override { return List(L"GetBGVideoList", videos_); }
    SDKResult UseBGVideo(IVirtualBGItem* item) override { return Use(L"UseBGVideo", videos_, item); }

    void Reset(const ScenarioVirtualBGSettings& scenario)
    {
        // The lists are cleared but all_ is kept, so pointers from an earlier scenario are still
        // Known and are refused as entries no longer in a list.
        values = scenario;
        images_.entries.clear();
        videos_.entries.clear();
        // The entry without a background always sits at the front of the image list, and is the
        // one in use after each Reset.
        Background* none = Make(L"", L"");
        none->builtIn = true;
        images_.entries.push_back(none);
        for (const ScenarioBackground& image : scenario.images)
            images_.entries.push_back(Make(image.path, image.name));
        for (const ScenarioBackground& video : scenario.videos)
            videos_.entries.push_back(Make(video.path, video.name));
        used_ = none;
    }

    ScenarioVirtualBGSettings values;
    Background* used_ = nullptr;

private:
    // Entries live as long as the process: an entry the host keeps after it
    // was removed is known as such, never freed memory.
    Background* Make(const std::wstring& path, const std::wstring& name)
    {
        auto made = std::make_unique<Background>();
        made->path = path;
        made->name = name;
        all_.push_back(std::move(made));
        return all_.back().get();
    }

    // One of the SDK's entries, found by its address alone.
    Background* Known(const IVirtualBGItem* item) const
    {
        // Only addresses are compared, and only an address found in all_ is dereferenced.
        for (const auto& entry : all_)
            if (entry.get() == item)
                return entry.get();
        return nullptr;
    }

    void LogItemCall(const wchar_t* call, const IVirtualBGItem* item)
    {
        if (Background* entry = Known(item))
            LogCall(call, {Str(L"name", entry->name.c_str()), Str(L"path", entry->path.c_str())});
        else
            LogCall(call, {Str(L"item", item ? L"unknown" : nullptr)});
    }

    SDKResult CheckUsable(const wchar_t* call)
    {
        if (SDKResult refused = CheckSettingCall(call))
            return refused;
        if (!values.supported)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"this computer has no virtual background");
        return SDKERR_SUCCESS;
    }

    IList<IVirtualBGItem*>* List(const wchar_t* call, BackgroundList& list)
    {
        LogCall(call);
        // Hands out the live list, so later adds and removals show through the same pointer.
        return SettingServiceOpen() && !Withheld(call) ? &list : nullptr;
    }

    SDKResult Add(const wchar_t* call, BackgroundList& list, const wchar_t* filePath, bool video)
    {
        LogCall(call, {Str(L"filePath", filePath)});
        if (SDKResult refused = CheckUsable(call))
            return refused;
        const std::wstring path = Text(filePath);
        std::wstring stem, extension;
        SplitFileName(path, stem, extension);
        const auto& allowed =
            video ? std::vector<const wchar_t*>(std::begin(kVideoExtensions), std::end(kVideoExtensions))
                  : std::vector<const wchar_t*>(std::begin(kImageExtensions), std::end(kImageExtensions));
        // The extension must match exactly. A path with no extension is refused here.
        if (std::none_of(allowed.begin(), allowed.end(), [&](const wchar_t* e) { return extension == e; }))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          L"\"" + path +
                              (video ? L"\" is no video of a kind the SDK plays (mp4, mov)"
                                     : L"\" is no picture of a kind the SDK shows (bmp, png, jpg, jpeg)"));
        if (!IsExistingFile(path))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"there is no file \"" + path + L"\"");
        // The name shown is the file's stem. Adding the same file twice gives two separate
        // entries.
        list.entries.push_back(Make(path, stem));
        return SDKERR_SUCCESS;
    }

    SDKResult Remove(const wchar_t* call, BackgroundList& list, IVirtualBGItem* item)
    {
        LogItemCall(call, item);
        if (SDKResult refused = CheckUsable(call))
            return refused;
        // An item of the other list, an entry already removed, or a foreign pointer is not found
        // and is refused.
        auto it = std::find(list.entries.begin(), list.entries.end(), Known(item));
        if (!item || it == list.entries.end())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          std::wstring(call) + L": not an entry of the list");
        if ((*it)->builtIn)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the SDK's own entry cannot be removed");
        // Removing the entry in use falls back to the front of the image list: the built-in entry,
        // which can never be removed.
        if (*it == used_) {
            used_ = images_.entries.front();
            RepaintCameraPreview();
        }
        // The entry leaves the list but stays in all_, so a host that kept its pointer still gets
        // it recognised and refused.
        list.entries.erase(it);
        return SDKERR_SUCCESS;
    }

    SDKResult Use(const wchar_t* call, BackgroundList& list, IVirtualBGItem* item)
    {
        LogItemCall(call, item);
        if (SDKResult refused = CheckUsable(call))
            return refused;
        auto it = std::find(list.entries.begin(), list.entries.end(), Known(item));
        if (!item || it == list.entries.end())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          std::wstring(call) + L": not an entry of the list");
        // The built-in entry is accepted too. Using it puts no background behind the user.
        used_ = *it;
        RepaintCameraPreview();
        return SDKERR_SUCCESS;
    }

    BackgroundList images_;
    BackgroundList videos_;
    std::vector<std::unique_ptr<Background>> all_;
};

VirtualBGContext& TheVirtualBG()
{
    // Allocated on first use and never deleted, like the video context.
    static VirtualBGContext* context = new VirtualBGContext;
    return *context;
}

}  // namespace

IVirtualBGSettingContext& VirtualBGSettings()
{
    return TheVirtualBG();
}

void ResetVirtualBGSettings(const ScenarioVirtualBGSettings& values)
{
    TheVirtualBG().Reset(values);
}

std::wstring BackgroundInUse()
{
    const Background* used = TheVirtualBG().used_;
    // Empty before any Reset and while the built-in entry is in use.
    return used ? used->name : std::wstring();
}

bool GreenScreenInUse()
{
    // A green screen counts only where virtual backgrounds are supported.
    return TheVirtualBG().values.supported && TheVirtualBG().values.greenScreen;
}

}  // namespace ZOVIDER::sim
