/*
 * Turns the SDK's last-error object into a type text, a code, a description and one formatted
 * message kept in a fixed buffer. Each getter first calls Init, which fetches the object anew
 * through the access point. Each getter then stores its answer in a member, so the returned
 * references and pointers hold until that getter runs again.
 */
#include "sdk/SDKLastErrorHelper.h"

#include <algorithm>

#include "sdk/SDKInterfaceWrap.h"

namespace {

// The buffer's room in wide characters, terminator included, so a message is cut to 1023
// characters.
constexpr size_t kBufferChars = 1024;

const wchar_t* TypeText(ZOVIDER::LastErrorType type)
{
    switch (type) {
    case ZOVIDER::LAST_ERROR_AUTH:
        return L"认证失败";
    case ZOVIDER::LAST_ERROR_LOGIN:
        return L"登录失败";
    case ZOVIDER::LAST_ERROR_JOIN_MEETING:
        return L"加入会议失败";
    case ZOVIDER::LAST_ERROR_SYSTEM:
        return L"系统原因";
    default:
        return L"";
    }
}

}  // namespace

CSDKLastErrorHelper& CSDKLastErrorHelper::GetInstance()
{
    static CSDKLastErrorHelper instance;
    return instance;
}

bool CSDKLastErrorHelper::Init()
{
    // Not kept from call to call: the object is the SDK's and ends with its clean-up.
    lastError_ = SDKInterfaceWrap::GetInst().GetSDKLastError();
    // The buffer is sized on the first call and never shrinks, so buffer_.size() - 1 below is
    // 1023.
    if (buffer_.empty())
        buffer_.assign(kBufferChars, L'\0');
    return lastError_ != nullptr;
}

const std::wstring& CSDKLastErrorHelper::GetErrorTypeText()
{
    typeText_ = Init() ? TypeText(lastError_->GetErrorType()) : L"";
    return typeText_;
}

int CSDKLastErrorHelper::GetErrorCode()
{
    code_ = Init() ? lastError_->GetErrorCode() : 0;
    return code_;
}

const wchar_t* CSDKLastErrorHelper::GetErrorDescription()
{
    description_ = Init() ? lastError_->GetErrorDescription() : nullptr;
    return description_;
}

const wchar_t* CSDKLastErrorHelper::FormatLastError()
{
    std::wstring text;
    if (Init()) {
        const wchar_t* description = GetErrorDescription();
        const int code = GetErrorCode();
        text = L"错误类型: " + GetErrorTypeText() + L"\n错误码: " + std::to_wstring(code) + L"\n错误描述: " +
               (description ? description : L"");
    } else {
        text = L"There is an unknown error.";
    }
    // Cut to the buffer, which always keeps its terminator.
    const size_t length = std::min(text.size(), buffer_.size() - 1);
    std::copy_n(text.begin(), length, buffer_.begin());
    buffer_[length] = L'\0';
    return buffer_.data();
}
