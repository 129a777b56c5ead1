// The exported mb_ settings of the boxes. Jmsgbox (message and input boxes)
// and Jstatusy (the status box) each have their own set; a host may write
// them at any time and every box reads them when it is built.
//
// Jmsgbox's captions start with their Chinese defaults; a caption found empty
// when a box needs it receives its default then and keeps it. Jstatusy's set
// starts empty or 0; its Cancel caption is filled the same way.
//
// Boxes are built on the GUI thread only, which is the one thread that may
// touch these settings while boxes can appear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/color.h"
#include "platform/gui/font.h"
#include "platform/sys/export.h"

namespace zel {

struct ZEL_EXPORT BoxSettings {
  std::string mb_BtnYes;
  std::string mb_BtnNo;
  std::string mb_BtnCancel;
  std::string mb_BtnOk;
  std::string mb_BtnRetry;
  std::string mb_BtnAbort;
  std::string mb_BtnIgnore;
  int32_t mb_BtnHeight = 0;  // 0: the toolkit's default button height
  int32_t mb_BtnWidth = 0;   // 0: the toolkit's default button width
  std::optional<zp::Font> mb_BtnFont;
  std::optional<zp::Font> mb_MsgFont;
  bool mb_ForceBoxUp = false;
  int32_t mb_GaugeHeight = 0;
  int32_t mb_GaugeWidth = 0;
  zp::Color mb_GaugeForeColor = 0;
  zp::Color mb_GaugeBackColor = 0;
};

// Default captions of the message and input boxes.
// ORDER CAPTIONS: the seven caption members of BoxSettings.
inline constexpr const char* kDefaultBtnYes = "是 (&Y)";
inline constexpr const char* kDefaultBtnNo = "否 (&N)";
inline constexpr const char* kDefaultBtnCancel = "取消 (&C)";
inline constexpr const char* kDefaultBtnOk = "确定 (&O)";
inline constexpr const char* kDefaultBtnRetry = "再试 (&R)";
inline constexpr const char* kDefaultBtnAbort = "中止 (&A)";
inline constexpr const char* kDefaultBtnIgnore = "忽略 (&I)";
// The status box's Cancel caption.
inline constexpr const char* kDefaultStatusCancel = "&C取消";

// Jmsgbox's settings (message, input and password boxes).
ZEL_EXPORT BoxSettings& msgBoxSettings();
// Jstatusy's settings (the status box).
ZEL_EXPORT BoxSettings& statusBoxSettings();

// The caption setting, filled with its default first when it is empty.
ZEL_EXPORT const std::string& captionOrDefault(std::string& setting, const char* defaultCaption);

}  // namespace zel
