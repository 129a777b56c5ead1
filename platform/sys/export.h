// ZEL_EXPORT marks the classes and functions the libraries offer to hosts
// and to each other. The libraries are built with hidden visibility: what is
// not marked stays inside its library, binds directly and needs no dynamic
// relocation.
#pragma once

#define ZEL_EXPORT __attribute__((visibility("default")))
