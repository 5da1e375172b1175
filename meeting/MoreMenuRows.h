#pragma once

#include <memory>

#include <duilib/Toolkit.h>

// A row of the More menu or its More features popup: named by its English
// text, which the click is told by, and shown in the language of the run.
struct MenuRowText {
    const wchar_t* english;
    const wchar_t* chinese;
};

inline std::unique_ptr<DuiLib::CListLabelElementUI> MakeMenuRow(const MenuRowText& text, bool english, int height)
{
    auto row = std::make_unique<DuiLib::CListLabelElementUI>();
    row->SetName(text.english);
    row->SetText(english ? text.english : text.chinese);
    row->SetFixedHeight(height);
    row->SetAttribute(L"borderround", L"4,4");
    row->SetAttribute(L"padding", L"0,2,0,0");
    return row;
}
