// The network-connection helper and the customised-resource helper.

#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// One helper object serves the whole process. CreateNetworkHelper sets open and Close clears it.
// Both handler calls check open before doing anything else.
class NetworkHelper final : public INetworkConnectionHelper {
public:
    // The simulated network is up at once: a new handler hears so once,
    // unless the scenario keeps the network silent.
    SDKResult RegisterNetworkConnectionHandler(INetworkConnectionHandler* handler) override
    {
        // The call is logged before the open check, the test's refusal and the null check, so a
        // refused registration still shows in the log.
        LogCall(L"RegisterNetworkConnectionHandler", {Ptr(L"handler", handler)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"network-connection helper"))
            return refused;
        if (auto refused = RefusedByTest(L"RegisterNetworkConnectionHandler", LAST_ERROR_SYSTEM))
            return *refused;
        if (!handler)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no handler");
        // A second registration replaces the first, so only the handler held at delivery hears a
        // later ready event.
        handler_ = handler;
        if (CurrentScenario().networkReady)
            PostReady();
        return SDKERR_SUCCESS;
    }

    SDKResult UnRegisterNetworkConnectionHandler() override
    {
        LogCall(L"UnRegisterNetworkConnectionHandler");
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"network-connection helper"))
            return refused;
        // A ready event that is already posted is not withdrawn; at delivery it finds no handler
        // and does nothing.
        handler_ = nullptr;
        return SDKERR_SUCCESS;
    }

    // The handler registered when the event is delivered hears it.
    void PostReady()
    {
        PostEvent([this] {
            if (open && handler_)
                handler_->OnNetworkReady();
        });
    }

    void Close()
    {
        open = false;
        handler_ = nullptr;
    }

    bool open = false;

private:
    INetworkConnectionHandler* handler_ = nullptr;
};

NetworkHelper& TheNetworkHelper()
{
    // It is allocated once and never deleted, so the reference stays valid until the process ends,
    // even for events delivered late.
    static NetworkHelper* helper = new NetworkHelper;
    return *helper;
}

// Works before InitSDK; the SDK's pictures and links are only recorded.
class ResourceHelperImpl final : public ICustomizedResourceHelper {
public:
    SDKResult AddCustomizedPictureResource(const wchar_t* key, const wchar_t* path) override
    {
        LogCall(L"AddCustomizedPictureResource", {Str(L"key", key), Str(L"path", path)});
        // An empty or null key, or a null path, is refused; an empty path is accepted. Nothing is
        // kept either way.
        if (!key || !*key || !path)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"a picture resource needs a key and a path");
        return SDKERR_SUCCESS;
    }

    SDKResult AddCustomizedURLResource(CustomizedURLType type, const wchar_t* url) override
    {
        LogCall(L"AddCustomizedURLResource", {Unsigned(L"type", type), Str(L"url", url)});
        // Every type above CUSTOMIZED_URL_FEEDBACK is refused as unknown.
        if (type > CUSTOMIZED_URL_FEEDBACK)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"unknown link resource");
        return SDKERR_SUCCESS;
    }
};

}  // namespace

SDKResult CreateNetworkHelper(INetworkConnectionHelper** helper)
{
    // Every call hands out the same helper and reopens it, including after DestroyNetworkHelper
    // has closed it.
    TheNetworkHelper().open = true;
    *helper = &TheNetworkHelper();
    return SDKERR_SUCCESS;
}

SDKResult DestroyNetworkHelper(INetworkConnectionHelper* helper)
{
    // Only the pointer CreateNetworkHelper hands out is accepted; any other is refused, and the
    // helper stays open.
    if (helper != &TheNetworkHelper())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not the network-connection helper");
    TheNetworkHelper().Close();
    return SDKERR_SUCCESS;
}

void RepeatNetworkReady()
{
    // Posts another ready event whatever the scenario's networkReady says; it reaches the handler
    // only if the helper is still open at delivery.
    TheNetworkHelper().PostReady();
}

void ShutDownNetworkHelper()
{
    TheNetworkHelper().Close();
}

ICustomizedResourceHelper* ResourceHelper()
{
    static ResourceHelperImpl helper;
    return &helper;
}

}  // namespace ZOVIDER::sim
