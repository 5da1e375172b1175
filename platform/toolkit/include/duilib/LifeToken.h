#pragma once
// The one token of an object's life: windows, managers and controls hold one.

#include <memory>

namespace DuiLib {

// Expires when its owner is deleted (or ends it). A HandlerScope keeps only
// the windows given to CWindowWnd::Dispose until their handlers return; what
// is deleted outright (a control that a receiver removes, a manager, a window
// object deleted while its window is made) is watched by the code that calls
// out to what may delete it, which touches nothing of the owner once the
// token has expired. Made on the first watch, so an owner nobody watches pays
// nothing for it.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    std::weak_ptr<void> Watch() const
    {
        if (!life_ && !ended_)
            life_ = std::make_shared<char>(0);
        return life_;
    }
    // Expired from now on, for an owner whose destructor calls out before its
    // members go: what it calls sees the owner gone.
    void End()
    {
        life_.reset();
        ended_ = true;
    }

private:
    mutable std::shared_ptr<char> life_;
    bool ended_ = false;
};

}  // namespace DuiLib
