#pragma once
// A class table for a test's stand-in component, kept out of the class
// registry so the stand-in never shadows a real class of the same binary.

#include "platform/core/ClassInfo.h"

#define PROBE_TABLE(Class, Name, ...)                                        \
    const ::engine::ClassInfo& Class::staticClassInfo() {                    \
        static const ::engine::ClassInfo info = [] {                         \
            ::engine::ClassBuilder<Class> b(Name);                           \
            __VA_ARGS__;                                                     \
            return b.build();                                                \
        }();                                                                 \
        return info;                                                         \
    }
