#pragma once
// Base of everything that can die while others still point at it, and Ref<T>, the weak handle to it.
// Every Object owns a slot in one process-wide table; a Ref holds the slot index and its version (and the
// pointer it was made from), so a Ref to a destroyed Object reads as none instead of dangling.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  ///< 0 is never used: it means none.
    uint32_t version = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    /// The live object behind an id, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id) { return Lives(id) ? objects_[id.index] : nullptr; }
    /// Whether the object an id was taken from still exists. Reads one small number: the versions are kept
    /// apart from the pointers so that the table a frame's checks touch stays in cache.
    static bool Lives(ObjectId id) {
        return id.index < versions_.size() && versions_[id.index] == id.version;
    }

  private:
    // Indexed by ObjectId::index; slot 0 stays empty (index 0 means none). Constant-initialised, so they are
    // torn down after every static made at run time: the tween manager may still delete running tweens at
    // exit (a game ended by exit() in mid-frame).
    static inline constinit std::vector<uint32_t> versions_;
    static inline constinit std::vector<Object*> objects_;
    static inline constinit std::vector<uint32_t> freeSlots_;

    ObjectId id_;
};

/// Weak handle: reads as none once its object is destroyed. Checked on every use; it keeps the pointer it
/// was made from, so a check reads only the object's version, not the object table's pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}), object_(object) {}
    Ref(T& object) : id_(static_cast<const Object&>(object).id()), object_(&object) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return Object::Lives(id_) ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }
    ObjectId id() const { return id_; }
    void Reset() { *this = {}; }

  private:
    ObjectId id_;
    T* object_ = nullptr;
};

}  // namespace engine
