// The manager's life: the module it takes resources from, construction and
// teardown, building layouts and attaching the root, and what goes with the window.

#include "duilib/Manager.h"

#include <string>

#include "duilib/Builder.h"
#include "duilib/Window.h"
#include "ManagerResources.h"

namespace DuiLib {

HINSTANCE WindowUiManager::s_instance = nullptr;

void WindowUiManager::SetInstance(HINSTANCE instance)
{
    s_instance = instance;
}

HINSTANCE WindowUiManager::GetInstance()
{
    return s_instance ? s_instance : GetModuleHandleW(nullptr);
}

WindowUiManager::WindowUiManager() : m_resources(std::make_unique<Resources>()) {}

WindowUiManager::~WindowUiManager()
{
    m_destroying = true;
    m_life.End();
    // The controls go first, while everything they may still reach is there.
    m_root.reset();
    if (m_hwnd && IsWindow(m_hwnd)) {
        for (size_t i = 0; i < m_timers.size(); ++i) {
            if (m_timers[i].control)
                ::KillTimer(m_hwnd, kFirstTimerId + i);
        }
    }
    m_resources.reset();
}

void WindowUiManager::BindToWindow(HWND hwnd)
{
    m_hwnd = hwnd;
}

void WindowUiManager::ReleaseWindowResources()
{
    HideTooltip();
    m_resources->tooltip.Destroy();
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].control)
            ::KillTimer(m_hwnd, kFirstTimerId + i);
        m_timers[i] = TimerSlot{};
    }
    m_hot = nullptr;
    m_pushed = nullptr;
    m_mouseTracking = false;
    m_hwnd = nullptr;
}

// ---- building and attaching -------------------------------------------------

std::unique_ptr<CControlUI> WindowUiManager::BuildLayoutFromResource(UINT resourceId, std::wstring_view resourceType,
                                                                     IDialogBuilderCallback* callback)
{
    HMODULE module = GetInstance();
    const std::wstring type(resourceType.empty() ? std::wstring_view(L"xml") : resourceType);
    // Named resource types are compared without case by the loader.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), type.c_str());
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!data || size == 0)
        return nullptr;
    return BuildLayout(std::string_view(data, size), callback);
}

std::unique_ptr<CControlUI> WindowUiManager::BuildLayoutFromText(std::string_view xml, IDialogBuilderCallback* callback)
{
    return BuildLayout(xml, callback);
}

bool WindowUiManager::AttachRootControl(std::unique_ptr<CControlUI> root)
{
    if (!root)
        return false;
    // The old tree is gone before the new one comes in.
    m_root.reset();
    m_root = std::move(root);
    m_firstPaintDone = false;
    m_root->SetManager(this, nullptr, true);
    if (m_hwnd && IsWindow(m_hwnd) && m_initSize.cx > 0 && m_initSize.cy > 0)
        CWindowWnd::SetClientSize(m_hwnd, m_initSize.cx, m_initSize.cy);
    m_root->NeedUpdate();
    UpdateLayout();
    return true;
}

}  // namespace DuiLib
