#pragma once

#include <windows.h>

#include <zovider/zovider_sdk.h>

#include "common/UILanguage.h"

class CInstallSettings;

// The SDK's init record as the program fills it. Its texts point into settings
// and literals, which outlive the SDK's copy of them.
void FillInitParam(ZOVIDER::InitParam& param, UILanguage language, const CInstallSettings& settings, HMODULE module);
