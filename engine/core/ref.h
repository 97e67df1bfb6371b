#pragma once
// Ref<T>: a handle to a scene object or one of its components that reads
// empty once the object is removed or marked for removal. Scripts keep these
// across frames instead of raw pointers ("destroy the mate if it exists").
#include <memory>

namespace tl {

/// Shared by an object and every handle to it; `alive` drops at Destroy, `freed` once
/// the object's memory is gone.
struct Liveness {
  bool alive = true;
  bool freed = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, std::shared_ptr<Liveness> life) : target_(target), life_(std::move(life)) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.RawUnchecked()), life_(other.Life()) {}

  /// The target, or null once its object is gone.
  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

  T* RawUnchecked() const { return target_; }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace tl
