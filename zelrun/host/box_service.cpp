/*
 * Holds the process's one box service in an atomic pointer and loads the box library when a caller
 * asks before any service is installed.
 */
#include "zelrun/host/box_service.h"

#include <atomic>

#include "platform/sys/module.h"

namespace zel {

namespace {

std::atomic<BoxService*> installed{nullptr};

}  // namespace

void setBoxService(BoxService* service) { installed.store(service); }

BoxService& boxService() {
  if (BoxService* service = installed.load()) return *service;
  zp::loadModule(kBoxLibrary);
  // Read again, because the library registers its service while loadModule runs.
  BoxService* service = installed.load();
  if (service == nullptr) throw zp::ModuleError(std::string(kBoxLibrary) + " was loaded but provides no boxes");
  return *service;
}

}  // namespace zel
