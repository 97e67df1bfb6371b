#pragma once
// A notification with any number of subscribers, called in subscription
// order. A subscription is a handle: unsubscribing removes exactly that
// handler, and a handler whose owner is gone is never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ref.h"

namespace tl {

template <class... Args>
class Signal {
 public:
  class Subscription {
   public:
    Subscription() = default;
    /// A copy (of a component made from a template) starts unsubscribed.
    Subscription(const Subscription&) : Subscription() {}
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : signal_(o.signal_), id_(o.id_) { o.signal_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Unsubscribe();
        signal_ = o.signal_;
        id_ = o.id_;
        o.signal_ = nullptr;
      }
      return *this;
    }
    ~Subscription() { Unsubscribe(); }
    /// Removes this handler (and only this one). Safe to call twice.
    void Unsubscribe() {
      if (signal_) signal_->Remove(id_);
      signal_ = nullptr;
    }
    bool Active() const { return signal_ != nullptr; }

   private:
    friend class Signal;
    Subscription(Signal* s, uint64_t id) : signal_(s), id_(id) {}
    Signal* signal_ = nullptr;
    uint64_t id_ = 0;
  };

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Adds a handler; `owner` (optional) mutes it once the owner's object is gone.
  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn,
                                       std::shared_ptr<Liveness> owner = nullptr) {
    uint64_t id = ++nextId_;
    slots_.push_back({id, std::move(fn), std::move(owner)});
    return Subscription(this, id);
  }

  /// Calls every handler present when the emission began, in subscription order.
  void Emit(Args... args) {
    std::vector<uint64_t> ids;
    ids.reserve(slots_.size());
    for (auto& s : slots_) ids.push_back(s.id);
    for (uint64_t id : ids) {
      for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id != id) continue;
        if (slots_[i].owner && !slots_[i].owner->alive) break;
        auto fn = slots_[i].fn;  // a handler may unsubscribe itself while running
        fn(args...);
        break;
      }
    }
  }

  size_t Count() const { return slots_.size(); }

 private:
  struct Slot {
    uint64_t id;
    std::function<void(Args...)> fn;
    std::shared_ptr<Liveness> owner;
  };
  void Remove(uint64_t id) {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].id == id) {
        slots_.erase(slots_.begin() + long(i));
        return;
      }
  }
  std::vector<Slot> slots_;
  uint64_t nextId_ = 0;
};

}  // namespace tl
