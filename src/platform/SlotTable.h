// Platform layer: facade.
#pragma once
// A table of entries reached by int handles, whose freed slots are reused so
// the table stays as large as its most entries at once. A handle carries its
// slot and the slot's generation, which grows on every removal, so a handle
// kept after its removal never reaches the entry that takes the slot next.

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class SlotTable {
 public:
  static constexpr int kSlotBits = 16;  // up to 65,535 entries at once
  static constexpr int kMaxSlots = (1 << kSlotBits) - 1;
  static constexpr unsigned kGenerations = 1u << 14;  // keeps handles positive

  // The new entry's handle (1 or more), or -1 when every slot is taken.
  int Add(T value) {
    int index = -1;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else if (slots.size() < static_cast<std::size_t>(kMaxSlots)) {
      index = static_cast<int>(slots.size());
      slots.emplace_back();
    } else {
      return -1;
    }
    Slot& slot = slots[index];
    slot.value = std::move(value);
    slot.live = true;
    ++live;
    return HandleOf(index, slot.generation);
  }

  T* Find(int handle) {
    const int index = IndexOf(handle);
    return index < 0 ? nullptr : &slots[index].value;
  }
  const T* Find(int handle) const { return const_cast<SlotTable*>(this)->Find(handle); }

  // Frees the entry's slot for reuse; false when the handle is not live.
  bool Remove(int handle) {
    const int index = IndexOf(handle);
    if (index < 0) return false;
    Slot& slot = slots[index];
    slot.value = T{};
    slot.live = false;
    slot.generation = (slot.generation + 1) % kGenerations;
    freeSlots.push_back(index);
    --live;
    return true;
  }

  // Calls `visit(handle, entry)` for every live entry.
  template <typename Visit>
  void ForEach(Visit visit) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].live) visit(HandleOf(static_cast<int>(i), slots[i].generation), slots[i].value);
    }
  }

  void Clear() {
    slots.clear();
    freeSlots.clear();
    live = 0;
  }
  int LiveCount() const { return live; }
  // Slots held, live or free: what the table costs in memory.
  int SlotCount() const { return static_cast<int>(slots.size()); }

 private:
  struct Slot {
    T value{};
    unsigned generation = 0;
    bool live = false;
  };

  static int HandleOf(int index, unsigned generation) {
    return static_cast<int>(generation << kSlotBits) | (index + 1);
  }
  int IndexOf(int handle) const {
    if (handle <= 0) return -1;
    const int index = (handle & kMaxSlots) - 1;
    const unsigned generation = static_cast<unsigned>(handle) >> kSlotBits;
    if (index < 0 || index >= static_cast<int>(slots.size())) return -1;
    const Slot& slot = slots[index];
    return slot.live && slot.generation == generation ? index : -1;
  }

  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  int live = 0;
};

}  // namespace platform
