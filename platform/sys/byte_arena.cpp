#include "platform/sys/byte_arena.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zp {

namespace {

// Blocks double from the first size up to the largest; a string above a
// quarter of the next block's size gets a block of its own, so that the
// room left in the current block is not thrown away for it.
constexpr size_t kFirstBlockBytes = size_t{4} << 10;
constexpr size_t kLargestBlockBytes = size_t{1} << 20;
constexpr size_t kOwnBlockShare = 4;

}  // namespace

ByteArena& ByteArena::operator=(ByteArena&& other) noexcept {
  if (this == &other) return *this;
  blocks_ = std::exchange(other.blocks_, {});
  next_ = std::exchange(other.next_, nullptr);
  left_ = std::exchange(other.left_, 0);
  lastBlockBytes_ = std::exchange(other.lastBlockBytes_, 0);
  bytesHeld_ = std::exchange(other.bytesHeld_, 0);
  return *this;
}

const char* ByteArena::store(std::string_view bytes) {
  char* at = bytes.size() <= left_ ? take(bytes.size()) : allocate(bytes.size());
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  return at;
}

char* ByteArena::take(size_t size) {
  char* at = next_;
  next_ += size;
  left_ -= size;
  return at;
}

char* ByteArena::allocate(size_t size) {
  const size_t blockBytes = std::clamp(lastBlockBytes_ * 2, kFirstBlockBytes, kLargestBlockBytes);
  if (size > blockBytes / kOwnBlockShare) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    bytesHeld_ += size;
    return blocks_.back().get();
  }
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockBytes));
  bytesHeld_ += blockBytes;
  lastBlockBytes_ = blockBytes;
  next_ = blocks_.back().get();
  left_ = blockBytes;
  return take(size);
}

}  // namespace zp
