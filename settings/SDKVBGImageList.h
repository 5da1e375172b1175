#pragma once

#include <map>
#include <vector>

#include <zovider/zovider_sdk.h>

// Kinds of the virtual backgrounds.
enum VBGItemType {
    VBGItemType_Image = 1,
    VBGItemType_Video = 2,
};

// The Virtual background page's entries, row by row: the SDK's entries
// (borrowed, valid until the SDK's lists are read again) and the kind of each.
class CSDKVBGImageList {
public:
    CSDKVBGImageList() = default;
    virtual ~CSDKVBGImageList() { Clear(); }
    CSDKVBGImageList(const CSDKVBGImageList&) = delete;
    CSDKVBGImageList& operator=(const CSDKVBGImageList&) = delete;

    // Appends a non-null entry of that kind; a null one is left out.
    void Add(ZOVIDER::IVirtualBGItem* entry, VBGItemType type);
    void Clear();
    unsigned int GetCount() const { return static_cast<unsigned int>(entries_.size()); }
    // Null outside the list.
    ZOVIDER::IVirtualBGItem* GetItem(unsigned int index) const;
    // 0 for an index outside the list.
    int GetItemType(unsigned int index) const;

private:
    std::vector<ZOVIDER::IVirtualBGItem*> entries_;
    std::map<unsigned int, VBGItemType> types_;
};
