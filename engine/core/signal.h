#pragma once
// A notification with any number of subscribers, called in subscription
// order. A subscription is a handle: unsubscribing removes exactly that
// handler, and a handler whose owner is gone is never called. A subscription
// may outlive its notification; it then reads inactive and unsubscribes safely.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace tl {

template <class... Args>
class Signal {
  struct Slot {
    uint64_t id;
    std::function<void(Args...)> fn;
    std::shared_ptr<Liveness> owner;
  };
  // The handlers, shared with the subscriptions (weakly) so that they can tell the
  // notification is gone.
  struct Slots {
    std::vector<Slot> list;
    uint64_t nextId = 0;
    void Remove(uint64_t id) {
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) {
          list.erase(list.begin() + long(i));
          return;
        }
    }
  };

 public:
  class Subscription {
   public:
    Subscription() = default;
    /// A copy (of a component made from a template) starts unsubscribed.
    Subscription(const Subscription&) : Subscription() {}
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : slots_(std::move(o.slots_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Unsubscribe();
        slots_ = std::move(o.slots_);
        id_ = o.id_;
        o.id_ = 0;
      }
      return *this;
    }
    ~Subscription() { Unsubscribe(); }
    /// Removes this handler (and only this one). Safe to call twice, and after the
    /// notification is gone.
    void Unsubscribe() {
      if (auto slots = slots_.lock()) slots->Remove(id_);
      slots_.reset();
      id_ = 0;
    }
    /// Subscribed to a notification that still exists.
    bool Active() const { return id_ != 0 && !slots_.expired(); }

   private:
    friend class Signal;
    Subscription(const std::shared_ptr<Slots>& slots, uint64_t id) : slots_(slots), id_(id) {}
    std::weak_ptr<Slots> slots_;
    uint64_t id_ = 0;
  };

  Signal() : slots_(std::make_shared<Slots>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Adds a handler; `owner` (optional) mutes it once the owner's object is gone.
  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn,
                                       std::shared_ptr<Liveness> owner = nullptr) {
    uint64_t id = ++slots_->nextId;
    slots_->list.push_back({id, std::move(fn), std::move(owner)});
    return Subscription(slots_, id);
  }

  /// Calls every handler present when the emission began, in subscription order.
  void Emit(Args... args) {
    std::vector<Slot>& list = slots_->list;
    std::vector<uint64_t> ids;
    ids.reserve(list.size());
    for (auto& s : list) ids.push_back(s.id);
    for (uint64_t id : ids) {
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].id != id) continue;
        if (list[i].owner && !list[i].owner->alive) break;
        auto fn = list[i].fn;  // a handler may unsubscribe itself while running
        fn(args...);
        break;
      }
    }
  }

  size_t Count() const { return slots_->list.size(); }

 private:
  std::shared_ptr<Slots> slots_;
};

}  // namespace tl
