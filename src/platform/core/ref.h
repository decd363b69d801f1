#pragma once
// Objects and weak handles. Every scene object and component has a life token; a
// Ref<T> holds the token and reads as empty once its target is destroyed, so a
// static `Instance` or a field pointing into an unloaded scene is simply absent.

#include <memory>
#include <type_traits>

namespace rb {

class Object;

struct LifeToken {
    Object* target = nullptr;  // null once the object is destroyed
};

class Object {
  public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->target = nullptr; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    bool IsAlive() const { return token_->target != nullptr; }

  protected:
    // Called when the object is destroyed, before its memory is released.
    void Kill() { token_->target = nullptr; }

  private:
    std::shared_ptr<LifeToken> token_;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->Token();
    }
    // A handle to an interface that an object implements (T need not be an Object):
    // it reads as empty once the object is destroyed, like any other handle.
    template <typename U>
    requires(std::is_base_of_v<Object, U>&& std::is_convertible_v<U*, T*> &&
             !std::is_base_of_v<Object, T>) Ref(U* target)
        : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->Token();
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_ && token_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

  private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace rb
