#pragma once
// A date box: shows a date, holds it as a SYSTEMTIME and lets the user pick
// another one in a calendar that drops down on a click.

#include <memory>

#include "duilib/Controls.h"

namespace DuiLib {

class DatePickWindow;

class CDateTimeUI : public CLabelUI {
public:
    CDateTimeUI();
    ~CDateTimeUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    UINT GetControlFlags() const override;

    // The value; setting it from code sends nothing and leaves the text.
    const SYSTEMTIME& GetTime() const { return m_time; }
    void SetTime(const SYSTEMTIME& time);
    // The text from the value: "YYYY-MM-DD".
    void UpdateText();

    // Opens the calendar (a click does the same); false when it cannot open.
    bool Activate() override;
    // The calendar pop-up while it is open, else null.
    HWND GetPickerWindow() const;

    void HandleEvent(UiEvent& event) override;
    void PaintStatusImage(HDC hdc) override;

private:
    friend class DatePickWindow;
    // The user picked a date: the time of day stays, "valuechanged" when the date changed.
    void OnDatePicked(const SYSTEMTIME& date);

    SYSTEMTIME m_time{};
    bool m_hot = false;
    std::unique_ptr<DatePickWindow> m_picker;
};

}  // namespace DuiLib
