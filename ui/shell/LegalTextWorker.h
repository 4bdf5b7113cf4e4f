// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "content/network/RestWorkerBase.h"

// The GET of one legal text, sent by itself rather than through the content queue: up to three tries,
// a try that brings no text failing too, with waits of 0 s, 0.5 s and 1.0 s after the failed tries, the
// last one included. Each try has the legal texts' time-out.
class LegalTextWorker : public content::RestWorkerBase {
  public:
    static std::shared_ptr<LegalTextWorker> Make(std::string url);

    void CreateWebRequest() override;
    // The downloaded text; empty unless the worker succeeded.
    std::string Text() const;

    std::string url;

  protected:
    bool AcceptTry(const engine::WebRequest& request) override;
    std::optional<float> WaitAfterFailedTry(int tryIndex) const override;

  private:
    explicit LegalTextWorker(std::string url) : url(std::move(url)) {}
};
