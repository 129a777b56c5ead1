// JPG: turns a picture stored in a blob field of a report dataset into a
// temporary JPEG file and yields its name, for the host or a report to load.
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/sys/file_content.h"
#include "platform/sys/module.h"
#include "zelrun/host/box_service.h"
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

// The report dataset a field record designates, when its DsFlags bit is set.
zp::Dataset* reportDataset(const TYacc& y, const DbFieldRec& f) {
  if (f.dataSetIndex == -1 && (y.DsFlags & kUseRptDataSet) != 0) return y.RptDataSet;
  if (f.dataSetIndex == -2 && (y.DsFlags & kUseRptDataSetRef) != 0 && y.RptDataSetRef != nullptr) {
    return *y.RptDataSetRef;
  }
  return nullptr;
}

// Decodes the blob as a JPEG picture and writes it into the open file;
// false when the field holds no picture or the file cannot take it.
bool savePicture(TYacc& y, const zp::Field& field, int fd) {
  if (field.type() != zp::FieldType::Blob || field.isNull()) return false;
  y.run().PictureStream.clear();
  field.saveToStream(y.run().PictureStream);
  if (y.run().PictureStream.empty()) return false;
  const std::vector<uint8_t> jpeg = boxService().recodeJpeg(y.run().PictureStream);
  return zp::writeAll(fd, jpeg.data(), jpeg.size());
}

// str_expr -> JPG '(' str_expr ')'
void jpgFunction(TYacc& y, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  std::string text = v[3].str;
  if (!y.GetJpg(text)) return stopRun(y, kErrPicture);
  setString(out, std::move(text));
}

constexpr RuleAction kPictureActions[] = {
    {Rule::str__JPG_LP_str_RP, jpgFunction},
};

}  // namespace

std::span<const RuleAction> pictureActions() { return kPictureActions; }

bool TYacc::GetJpg(std::string& text) {
  if (Mode != kModeReport || Fields.empty()) return false;
  const DbFieldRec* record = nullptr;
  for (const DbFieldRec& f : Fields) {
    if (f.scriptName == text) {
      record = &f;
      break;
    }
  }
  if (record == nullptr) return false;
  const TemporaryFile file = CreateTemporaryFile();
  if (file.fd < 0) return false;
  bool saved = false;
  try {
    zp::Dataset* ds = reportDataset(*this, *record);
    saved = ds != nullptr && savePicture(*this, ds->fieldByName(record->fieldName), file.fd);
  } catch (const zp::ModuleError&) {
    ::close(file.fd);
    std::remove(file.path.c_str());
    throw;  // the pictures cannot be made at all: no answer of the script's
  } catch (const std::exception&) {
    saved = false;
  }
  saved = ::close(file.fd) == 0 && saved;
  if (!saved) {
    std::remove(file.path.c_str());  // no picture: leave no empty file behind
    return false;
  }
  text = file.path;
  return true;
}

}  // namespace zel
