#pragma once
// A vector that keeps its first N elements inside the object and moves to the
// heap only when it outgrows them. Hand evaluation builds many short lists (a
// hand holds at most 7 cards while it is evaluated), so keeping them inline
// means an evaluation touches no allocator; longer lists (a spread row, a whole
// deck) still work, they just allocate once they pass N.
//
// The interface is the part of std::vector the game uses: iteration, indexing,
// push/emplace/pop at the back, insert/erase at a position, clear, reserve.
// Iterators are plain pointers, so the vector converts to std::span.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T, std::size_t N>
class InlineVector {
  static_assert(N > 0, "InlineVector needs room for at least one inline element");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  static constexpr size_type inline_capacity = N;

  InlineVector() noexcept : _data(InlineStorage()) {}

  InlineVector(std::initializer_list<T> values) : InlineVector() { Append(values.begin(), values.end()); }

  template <std::input_iterator It>
  InlineVector(It first, It last) : InlineVector() {
    Append(first, last);
  }

  InlineVector(const InlineVector& other) : InlineVector() { Append(other.begin(), other.end()); }

  InlineVector(InlineVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : InlineVector() {
    TakeFrom(std::move(other));
  }

  ~InlineVector() { Release(); }

  InlineVector& operator=(const InlineVector& other) {
    if (this != &other) {
      clear();
      Append(other.begin(), other.end());
    }
    return *this;
  }

  InlineVector& operator=(InlineVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (this != &other) {
      Release();
      _data = InlineStorage();
      _size = 0;
      _capacity = N;
      TakeFrom(std::move(other));
    }
    return *this;
  }

  InlineVector& operator=(std::initializer_list<T> values) {
    clear();
    Append(values.begin(), values.end());
    return *this;
  }

  // Element access.
  T& operator[](size_type i) noexcept { return _data[i]; }
  const T& operator[](size_type i) const noexcept { return _data[i]; }
  T& front() noexcept { return _data[0]; }
  const T& front() const noexcept { return _data[0]; }
  T& back() noexcept { return _data[_size - 1]; }
  const T& back() const noexcept { return _data[_size - 1]; }
  T* data() noexcept { return _data; }
  const T* data() const noexcept { return _data; }

  iterator begin() noexcept { return _data; }
  iterator end() noexcept { return _data + _size; }
  const_iterator begin() const noexcept { return _data; }
  const_iterator end() const noexcept { return _data + _size; }
  const_iterator cbegin() const noexcept { return _data; }
  const_iterator cend() const noexcept { return _data + _size; }

  size_type size() const noexcept { return _size; }
  bool empty() const noexcept { return _size == 0; }
  size_type capacity() const noexcept { return _capacity; }
  // True while the elements still live inside the object.
  bool is_inline() const noexcept { return _data == InlineStorage(); }

  void reserve(size_type wanted) {
    if (wanted > _capacity) Grow(wanted);
  }

  void clear() noexcept {
    std::destroy(begin(), end());
    _size = 0;
  }

  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (_size == _capacity) [[unlikely]] { return EmplaceBackGrowing(std::forward<Args>(args)...); }
    T* slot = std::construct_at(_data + _size, std::forward<Args>(args)...);
    ++_size;
    return *slot;
  }

  // Appends copies of `count` elements starting at `values` (not elements of this vector).
  void append(const T* values, size_type count) {
    reserve(_size + count);
    // A plain loop: the lists are short, and a library copy call costs more than it saves.
    T* out = _data + _size;
    for (size_type i = 0; i < count; ++i) std::construct_at(out + i, values[i]);
    _size += static_cast<uint32_t>(count);
  }

  // For plain element types (pointers, numbers): sets the size to `count`;
  // elements past the old size are left unset for the caller to write.
  void resize_for_overwrite(size_type count) requires std::is_trivial_v<T> {
    reserve(count);
    _size = static_cast<uint32_t>(count);
  }

  void pop_back() noexcept {
    --_size;
    std::destroy_at(_data + _size);
  }

  iterator insert(const_iterator position, const T& value) {
    const size_type index = static_cast<size_type>(position - _data);
    T copy(value);
    emplace_back(std::move(copy));
    std::rotate(_data + index, _data + _size - 1, _data + _size);
    return _data + index;
  }

  iterator erase(const_iterator position) { return erase(position, position + 1); }

  iterator erase(const_iterator first, const_iterator last) {
    T* from = _data + (first - _data);
    T* to = _data + (last - _data);
    if (from == to) return from;
    T* newEnd = std::move(to, end(), from);
    std::destroy(newEnd, end());
    _size -= static_cast<uint32_t>(to - from);
    return from;
  }

  friend bool operator==(const InlineVector& a, const InlineVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  T* InlineStorage() noexcept { return std::launder(reinterpret_cast<T*>(_inline)); }
  const T* InlineStorage() const noexcept { return std::launder(reinterpret_cast<const T*>(_inline)); }

  size_type NextCapacity(size_type wanted) const noexcept { return std::max(wanted, size_type{_capacity} * 2); }

  template <class... Args>
  [[gnu::noinline]] T& EmplaceBackGrowing(Args&&... args) {
    // Build the new element first: args may refer to an element of this vector.
    T made(std::forward<Args>(args)...);
    Grow(NextCapacity(_size + 1));
    T* slot = std::construct_at(_data + _size, std::move(made));
    ++_size;
    return *slot;
  }

  template <class It>
  void Append(It first, It last) {
    if constexpr (std::forward_iterator<It>) reserve(_size + static_cast<size_type>(std::distance(first, last)));
    for (; first != last; ++first) emplace_back(*first);
  }

  void Grow(size_type newCapacity) {
    std::allocator<T> allocator;
    T* fresh = allocator.allocate(newCapacity);
    std::uninitialized_move(begin(), end(), fresh);
    std::destroy(begin(), end());
    if (!is_inline()) allocator.deallocate(_data, _capacity);
    _data = fresh;
    _capacity = static_cast<uint32_t>(newCapacity);
  }

  void Release() noexcept {
    std::destroy(begin(), end());
    if (!is_inline()) std::allocator<T>().deallocate(_data, _capacity);
  }

  // Precondition: this vector is empty and inline.
  void TakeFrom(InlineVector&& other) {
    if (!other.is_inline()) {
      _data = other._data;
      _size = other._size;
      _capacity = other._capacity;
      other._data = other.InlineStorage();
      other._size = 0;
      other._capacity = N;
      return;
    }
    std::uninitialized_move(other.begin(), other.end(), _data);
    _size = other._size;
    other.clear();
  }

  T* _data;
  uint32_t _size = 0;
  uint32_t _capacity = N;
  alignas(T) std::byte _inline[N * sizeof(T)];
};
