#pragma once
#include <memory>
#include <string>

namespace tl {

using Text = std::shared_ptr<const std::string>;

}  // namespace tl
