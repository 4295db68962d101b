#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace mj::testing {

// Names a parameterised case by how it prints (its PrintTo), so the test name is readable and the
// same on every run; characters a test name can not hold become '_'.
struct PrintedName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string name = ::testing::PrintToString(info.param);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

}  // namespace mj::testing
