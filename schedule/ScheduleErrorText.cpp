/*
 * Maps a schedule-window error code to its English or Chinese message through a static table whose
 * rows follow the ScheduleError values 0 to 16 in order. A new code therefore needs its row at the
 * same position.
 */
#include "schedule/ScheduleErrorText.h"

#include <iterator>

std::wstring GetScheduleErrorText(int code, UILanguage language)
{
    struct Texts {
        const wchar_t* english;
        const wchar_t* chinese;
    };
    // Built once, on the first call. A row's position is its code, so code 14 reads the duration
    // row.
    static const Texts kTexts[] = {
        {L"The meeting doesn't exist", L"会议不存在"},
        {L"Personal meetings cannot be deleted", L"个人会议不能删除"},
        {L"Failed to schedule a meeting", L"预约会议失败"},
        {L"Failed to delete a meeting", L"删除会议失败"},
        {L"Failed to edit a meeting", L"修改会议失败"},
        {L"An unknown error", L"未知错误"},
        {L"Individual meetings do not support changes", L"个人会议不支持修改"},
        {L"The Meeting password cannot be blank", L"会议密码不能为空"},
        {L"Cannot set meeting password", L"不能设置会议密码"},
        {L"API Interface error", L"API接口错误"},
        {L"Leave the Edit Meeting page without saving", L"离开编辑会议页面，不保存"},
        {L"Email is empty", L"邮件为空"},
        {L"Meeting names are not allowed to be empty", L"会议名称不允许为空"},
        {L"Please enter a topic of less than 200 words", L"请输入200字以下的会议主题"},
        {L"Please enter the correct duration", L"请输入正确的时长"},
        {L"The start time cannot be less than the current time", L"开始时间不能小于当前时间"},
        {L"Please enter your 4-6 digit password", L"请输入4-6位数字密码"},
    };
    // A negative code, or 17 and above, would read outside the table, so it gives an empty string.
    if (code < 0 || code >= static_cast<int>(std::size(kTexts)))
        return {};
    return IsEnglish(language) ? kTexts[code].english : kTexts[code].chinese;
}
