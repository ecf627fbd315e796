#pragma once

#include <cstdlib>
#include <memory>

// A reply of the X library (xcb), which the caller releases with free(): held so that it is.
namespace platform {

struct FreeXReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XReply = std::unique_ptr<T, FreeXReply>;

}  // namespace platform
