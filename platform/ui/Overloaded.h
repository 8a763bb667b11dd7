#pragma once

namespace ui {

// One visitor made of several lambdas, for std::visit over the toolkit's variants.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers without deduction from aggregate initialisation (clang 14).
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace ui
