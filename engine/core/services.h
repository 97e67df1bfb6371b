#pragma once
// Services: objects of any type that live as long as their engine, one per type.
// The game keeps its configured data and its single live instances here, so that
// nothing the scripts read is global: every engine (tests run many in one
// process) has its own.
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace tl {

class Services {
 public:
  /// The service of type T, or null when none was added.
  template <class T>
  T* Find() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  /// Adds (or replaces) the service of type T, built from `args`.
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    auto item = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *item;
    items_[std::type_index(typeid(T))] = std::move(item);
    return ref;
  }
  /// The service of type T, default-built on first use.
  template <class T>
  T& Get() {
    if (T* t = Find<T>()) return *t;
    return Emplace<T>();
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> items_;
};

}  // namespace tl
