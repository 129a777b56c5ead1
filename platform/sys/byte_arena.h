// ByteArena: storage for many byte strings that live as long as the arena,
// taken in turn from large blocks. The blocks never move, so the address of
// a stored string stays valid as more are stored and when the arena itself
// is moved. Nothing is freed singly: an owner that abandons strings counts
// them and builds a fresh arena when they outweigh the rest.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zp {

class ByteArena {
 public:
  ByteArena() = default;
  ByteArena(const ByteArena&) = delete;
  ByteArena& operator=(const ByteArena&) = delete;
  // The moved-from arena is empty; what it stored stays where it was.
  ByteArena(ByteArena&& other) noexcept { *this = std::move(other); }
  ByteArena& operator=(ByteArena&& other) noexcept;

  // A copy of bytes, held by the arena.
  const char* store(std::string_view bytes);
  // The bytes of all blocks, in use or not.
  size_t bytesHeld() const { return bytesHeld_; }
  void clear() { *this = ByteArena(); }

 private:
  char* take(size_t size);
  char* allocate(size_t size);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
  size_t lastBlockBytes_ = 0;  // of the block strings are taken from
  size_t bytesHeld_ = 0;
};

}  // namespace zp
