#pragma once
// DropdownItem: one row of an open dropdown list; a click on it picks its option.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Dropdown;

class DropdownItem : public Component {
 public:
  Ref<Dropdown> dropdown;  ///< the dropdown whose list this row belongs to
  int index = 0;           ///< the option's position
};

}  // namespace tl
