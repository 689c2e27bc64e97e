#pragma once
// The functions an import plug-in module exports by name, with C linkage,
// as the program binds them: the conversion of a drawing into a POR block,
// the settings box, and the texts of the plug-in table. A plug-in may also
// tell why its last conversion gave nothing; the program does without it.

#include "platform/win/WinTypes.h"

#define RUK_EXPORT extern "C" __attribute__((visibility("default")))

RUK_EXPORT HGLOBAL VP_GetPORData(const char* path, HWND progressWindow);
RUK_EXPORT int VP_Config();
RUK_EXPORT const char* VP_GetVersion();
RUK_EXPORT const char* VP_GetFilterExt();
RUK_EXPORT const char* VP_GetFilterComment();
// CP932, on the thread of the conversion; null when there is nothing to tell.
RUK_EXPORT const char* VP_GetErrorText();
