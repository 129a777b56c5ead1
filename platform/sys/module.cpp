#include "platform/sys/module.h"

#include <dlfcn.h>

#include <mutex>

namespace zp {

namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Opens a module for good: RTLD_NODELETE keeps it mapped even if the handle
// were closed, since its registrations point into it.
void* open(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE); }

}  // namespace

std::string libraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || info.dli_fname == nullptr) return ".";
  return folderOf(info.dli_fname);
}

void* loadModule(const std::string& fileName) {
  static std::mutex lock;
  std::lock_guard guard(lock);
  const std::string beside = libraryFolder() + "/" + fileName;
  if (void* handle = open(beside)) return handle;
  const std::string besideReason = dlerror();
  if (void* handle = open(fileName)) return handle;
  const std::string searchReason = dlerror();
  throw ModuleError("cannot load " + fileName + ": not in " + libraryFolder() + " (" + besideReason +
                    ") nor on the loader's search path (" + searchReason + ")");
}

}  // namespace zp
