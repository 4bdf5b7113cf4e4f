// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace testing_web {

// A throwaway authority and a server certificate (P-256) it signed for the given subject alternative
// names, such as "IP:127.0.0.1" or "DNS:other.test", all as PEM text.
struct TestCertificates {
    std::string authorityPem;
    std::string certificatePem;
    std::string keyPem;

    static TestCertificates Make(const std::string& subjectAltNames);
};

}  // namespace testing_web
