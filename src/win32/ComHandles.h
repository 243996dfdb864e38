#pragma once

// Owners for COM pointers, BSTRs and VARIANTs: each is released when its owner goes.

#include "Win32Api.h"

#include <utility>

namespace lumeno::win32 {

template <class Interface>
class ComPtr {
  public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(Interface* pointer) : pointer_(pointer) {}
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For out-parameters: releases what is held and hands out the slot.
    Interface** Put() {
        Reset();
        return &pointer_;
    }
    void Reset() {
        if (pointer_ != nullptr) {
            std::exchange(pointer_, nullptr)->Release();
        }
    }

  private:
    Interface* pointer_ = nullptr;
};

class Bstr {
  public:
    Bstr() = default;
    explicit Bstr(BSTR value) : value_(value) {}
    ~Bstr() { SysFreeString(value_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR Get() const { return value_; }
    BSTR Release() { return std::exchange(value_, nullptr); }

  private:
    BSTR value_ = nullptr;
};

class VariantValue {
  public:
    VariantValue() { VariantInit(&value_); }
    ~VariantValue() { VariantClear(&value_); }
    VariantValue(const VariantValue&) = delete;
    VariantValue& operator=(const VariantValue&) = delete;
    VARIANT& Get() { return value_; }
    const VARIANT& Get() const { return value_; }

  private:
    VARIANT value_;
};

// The BSTR fields of an exception report, freed with it.
class ExcepInfoValue {
  public:
    ExcepInfoValue() = default;
    ~ExcepInfoValue() {
        SysFreeString(value_.bstrSource);
        SysFreeString(value_.bstrDescription);
        SysFreeString(value_.bstrHelpFile);
    }
    ExcepInfoValue(const ExcepInfoValue&) = delete;
    ExcepInfoValue& operator=(const ExcepInfoValue&) = delete;
    EXCEPINFO& Get() { return value_; }

  private:
    EXCEPINFO value_{};
};

}  // namespace lumeno::win32
