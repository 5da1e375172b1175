#pragma once

#include <map>
#include <string>
#include <vector>

#include <zovider/zovider_sdk.h>

// The participants of a meeting in the customised interface: the SDK's user
// information of each, in the order they were added, with an index by user id.
// The SDK owns the objects; they stay valid until the meeting ends.
class CSDKUserList {
public:
    CSDKUserList() = default;
    CSDKUserList(const CSDKUserList&) = delete;
    CSDKUserList& operator=(const CSDKUserList&) = delete;
    virtual ~CSDKUserList();

    // Ignored for null and for a user id already held (the first one stays).
    void AddUser(ZOVIDER::IUserInfo* user);
    // An id not held changes nothing.
    void RemoveUser(unsigned int userId);
    void ClearUsers();
    // The first user in order with that id or that name, or null.
    ZOVIDER::IUserInfo* GetUserById(unsigned int userId) const;
    ZOVIDER::IUserInfo* GetUserByName(std::wstring name) const;
    int GetCount() const { return static_cast<int>(users_.size()); }
    // Null past the end.
    ZOVIDER::IUserInfo* GetItem(unsigned int index) const;

private:
    std::vector<ZOVIDER::IUserInfo*> users_;
    std::map<unsigned int, ZOVIDER::IUserInfo*> index_;
};
