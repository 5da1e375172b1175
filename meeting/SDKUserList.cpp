/*
 * Keeps the meeting's participants as SDK user pointers in two containers that must agree: a
 * vector in the order added and a map by user id. AddUser and RemoveUser change both, the map only
 * decides whether an id is already held, and every lookup walks the vector in order.
 */
#include "meeting/SDKUserList.h"

#include <shlwapi.h>

#include <algorithm>

using namespace ZOVIDER;

CSDKUserList::~CSDKUserList()
{
    // Only the pointers are dropped; no user object is deleted here.
    ClearUsers();
}

void CSDKUserList::AddUser(IUserInfo* user)
{
    // The map is checked before the push, so a second object with a held id never reaches the
    // vector.
    if (!user || index_.count(user->GetUserId()) != 0)
        return;
    users_.push_back(user);
    index_[user->GetUserId()] = user;
}

void CSDKUserList::RemoveUser(unsigned int userId)
{
    auto found = index_.find(userId);
    if (found == index_.end())
        return;
    auto held = std::find(users_.begin(), users_.end(), found->second);
    if (held != users_.end())
        users_.erase(held);
    index_.erase(found);
}

void CSDKUserList::ClearUsers()
{
    users_.clear();
    index_.clear();
}

IUserInfo* CSDKUserList::GetUserById(unsigned int userId) const
{
    for (IUserInfo* user : users_)
        if (user && user->GetUserId() == userId)
            return user;
    return nullptr;
}

// The names come from the same user objects, so an exact comparison finds them.
IUserInfo* CSDKUserList::GetUserByName(std::wstring name) const
{
    for (IUserInfo* user : users_) {
        const wchar_t* userName = user ? user->GetUserName() : nullptr;
        if (userName && StrCmpW(userName, name.c_str()) == 0)
            return user;
    }
    return nullptr;
}

IUserInfo* CSDKUserList::GetItem(unsigned int index) const
{
    return index < users_.size() ? users_[index] : nullptr;
}
