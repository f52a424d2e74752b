#pragma once
// Base of everything that can die while others still point at it, and Ref<T>, the weak handle to it.
// Every Object owns a slot in one process-wide table; a Ref holds the slot index and its version, so a Ref to
// a destroyed Object reads as none instead of dangling.

#include <cstdint>
#include <type_traits>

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
    static Object* Resolve(ObjectId id);

  private:
    ObjectId id_;
};

/// Weak handle: reads as none once its object is destroyed. Checked on every use.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    Ref(T& object) : id_(static_cast<const Object&>(object).id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace engine
