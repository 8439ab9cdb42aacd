#pragma once

#include <stdexcept>

// Errors by the kinds the unhandled-error message names.
struct NilObjectException : std::runtime_error {
    NilObjectException() : std::runtime_error("nil object") {}
};
struct OutOfBoundsException : std::out_of_range {
    OutOfBoundsException() : std::out_of_range("out of bounds") {}
};
struct TypeMismatchException : std::runtime_error {
    TypeMismatchException() : std::runtime_error("type mismatch") {}
};
