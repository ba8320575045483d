// The one way a function here fails: it returns a Result, which holds either the value it made or
// the error that kept it from making one, with the message to show. No exception crosses a
// function boundary. Header-only; the standard library only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

struct Error {
  std::string message;
};

// E is Error unless callers must tell failures apart: then the error carries the kind (FileError,
// FileWriteError's step, CommandFailure, BmpCode) in place of a flag beside it. A failing function
// returns `Error{"what is wrong"}`; one that passes a failure on returns `r.error()`. A reader
// that traces on the console prints its own lines and still returns the error for the caller.
template <typename T, typename E = Error>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

// A function that makes nothing but can fail.
template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const E& error() const { return *error_; }

 private:
  std::optional<E> error_;
};

using Status = Result<void>;
