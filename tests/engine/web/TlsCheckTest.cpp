// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/routine/Runtime.h"
#include "engine/web/WebRequest.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A certificate for 127.0.0.1 that nobody vouches for.
void WriteSelfSignedCertificate(const fs::path& certFile, const fs::path& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for an hour, so the refusal cannot be put down to an expired certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This name belongs to the certificate: entries added through it change the subject directly,
    // and it must not be freed separately.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same, which makes the certificate its own issuer.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above.
    X509_sign(cert, key, EVP_sha256());
    FILE* out = std::fopen(certFile.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    // No cipher is given, so the key is written unencrypted and the server can load it without a
    // password.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    // The certificate holds its own reference to the key, so both are released here.
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(TlsChecks, ServerWithAnUntrustedCertificateIsRefused) {
    engine::testing::TempFolder folder;
    const fs::path dir = folder.path();
    WriteSelfSignedCertificate(dir / "cert.pem", dir / "key.pem");
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    // Stops before any thread exists if the certificate or key could not be loaded.
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    // Bound here and not in the thread, so the port is known before the request is built.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    Runtime runtime;
    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/")->Send();
    ASSERT_TRUE(runtime.StepUntil([&] { return request->IsDone(); }, 50000));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    // The handler would have answered "secret"; an empty body shows that nothing of it got
    // through.
    EXPECT_EQ(request->data(), "");

    // Makes the listening call return; without it the join would wait for good.
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace engine
