/*
 * Keeps the two separate sets of settings as function-local statics, built at first use and handed
 * out by reference, so that what a caller writes stays for later boxes.
 */
#include "zelrun/dialogs/box_settings.h"

namespace zel {

namespace {

BoxSettings messageBoxDefaults() {
  BoxSettings s;
  s.mb_BtnYes = kDefaultBtnYes;
  s.mb_BtnNo = kDefaultBtnNo;
  s.mb_BtnCancel = kDefaultBtnCancel;
  s.mb_BtnOk = kDefaultBtnOk;
  s.mb_BtnRetry = kDefaultBtnRetry;
  s.mb_BtnAbort = kDefaultBtnAbort;
  s.mb_BtnIgnore = kDefaultBtnIgnore;
  return s;
}

}  // namespace

BoxSettings& msgBoxSettings() {
  static BoxSettings settings = messageBoxDefaults();
  return settings;
}

BoxSettings& statusBoxSettings() {
  static BoxSettings settings;
  return settings;
}

const std::string& captionOrDefault(std::string& setting, const char* defaultCaption) {
  // Stored, not just answered, so later direct reads see the caption too.
  if (setting.empty()) setting = defaultCaption;
  return setting;
}

}  // namespace zel
