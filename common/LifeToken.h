#pragma once

#include <memory>

// Expires when its owner is deleted. A member function that runs a modal loop
// (a message box, a pop-up menu) watches it first: the loop dispatches the
// SDK's events and other windows' messages, which may delete the owner, and
// once it has expired nothing of the owner may be touched again.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    std::weak_ptr<void> Watch() const { return life_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
};
