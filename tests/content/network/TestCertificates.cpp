// SPDX-License-Identifier: MIT
#include "tests/content/network/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testing_web {
namespace {

// Makes throwaway certificates in memory with OpenSSL, so that TLS tests need no stored key files.
// Make creates an authority that signs itself, has it sign a server certificate, and returns both
// certificates and the server key as PEM text. MakeCertificate fills in and signs one certificate,
// adding its extensions through AddExtension, and Pem turns an OpenSSL object into text. The
// deleters free keys and certificates on every way out, exceptions included.
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL whose key and name to use for values it derives, such as "hash"
    // for the subject key identifier.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    // A value OpenSSL cannot parse, such as a malformed alternative name, ends here instead of
    // giving a certificate that lacks the extension.
    if (!ext) throw std::runtime_error("bad certificate extension " + value);
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one still has to be freed.
    X509_EXTENSION_free(ext);
}

// Signed by the issuer, or by itself when there is none.
Cert MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                     const std::vector<std::pair<int, std::string>>& extensions) {
    // Counts up across calls, so certificates made in one process get different serial numbers.
    static long serial = 1;
    Cert cert(X509_new());
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    // Valid from an hour ago until 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    // Points into the certificate, so the entry added below changes the subject in place and
    // nothing has to be freed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    // Comes after the public key is set, because the subject key identifier is a hash of that key.
    for (const auto& [nid, value] : extensions)
        AddExtension(cert.get(), issuer ? issuer : cert.get(), nid, value);
    // Signing is last: the signature covers all the fields above, and a later change would
    // invalidate it.
    X509_sign(cert.get(), issuer ? issuerKey : key, EVP_sha256());
    return cert;
}

template <class Write>
std::string Pem(Write write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The pointer leads into the BIO's own buffer, so the text is copied before the BIO is freed.
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

}  // namespace

TestCertificates TestCertificates::Make(const std::string& subjectAltNames) {
    // A new authority key per call, dropped on return. Two calls with the same names therefore
    // give authorities that do not vouch for each other's servers.
    Key caKey(EVP_EC_gen("P-256"));
    Cert ca = MakeCertificate(caKey.get(), "Throwaway test authority", nullptr, nullptr,
                              {{NID_basic_constraints, "critical,CA:TRUE"},
                               {NID_key_usage, "critical,keyCertSign,cRLSign"},
                               {NID_subject_key_identifier, "hash"}});
    Key key(EVP_EC_gen("P-256"));
    Cert server = MakeCertificate(key.get(), "Test server", ca.get(), caKey.get(),
                                  {{NID_basic_constraints, "critical,CA:FALSE"},
                                   {NID_ext_key_usage, "serverAuth"},
                                   {NID_subject_alt_name, subjectAltNames}});

    TestCertificates out;
    out.authorityPem = Pem([&](BIO* b) { PEM_write_bio_X509(b, ca.get()); });
    out.certificatePem = Pem([&](BIO* b) { PEM_write_bio_X509(b, server.get()); });
    out.keyPem =
        Pem([&](BIO* b) { PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return out;
}

}  // namespace testing_web
