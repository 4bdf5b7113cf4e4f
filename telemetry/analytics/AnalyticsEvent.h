// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "telemetry/OrderedMap.h"

namespace Oxel::Analytics {

// Carries an analytics event from its maker to whichever client sends it. Text and numbers go into
// two separate ordered maps, chosen by the overload of Add, and a sender receives the finished
// event through IAnalyticsAPI. The maps are held by shared pointers, so copying an event copies
// the pointers and not the fields: a field added to one copy shows in the others.
enum class PostType { Post = 0, AddToPostQueue = 1 };

using StringTagMap = Telemetry::OrderedMap<std::string>;
using FloatTagMap = Telemetry::OrderedMap<float>;

// One analytics event: a name, a message and text and number fields, each map in the order first added.
struct AnalyticsEvent {
    AnalyticsEvent() = default;
    AnalyticsEvent(std::string name, std::string message)
        : EventName(std::move(name)), EventMessage(std::move(message)) {}

    // Returns the event itself so that calls can be chained.
    AnalyticsEvent& Add(const std::string& field, std::string text) {
        StringTags->Set(field, std::move(text));
        return *this;
    }
    AnalyticsEvent& Add(const std::string& field, float number) {
        FloatTags->Set(field, number);
        return *this;
    }

    std::string EventName;
    std::string EventMessage;
    PostType PostMode = PostType::Post;
    std::shared_ptr<StringTagMap> StringTags = std::make_shared<StringTagMap>();
    std::shared_ptr<FloatTagMap> FloatTags = std::make_shared<FloatTagMap>();
};

// Builds an event; Build hands over the builder's maps themselves.
class AnalyticsEventBuilder {
  public:
    AnalyticsEventBuilder(std::string eventName, std::string eventMessage)
        : _eventName(std::move(eventName)), _eventMessage(std::move(eventMessage)) {}

    AnalyticsEventBuilder& Add(const std::string& field, std::string text) {
        _stringTags->Set(field, std::move(text));
        return *this;
    }

    // The name and message are copied but the maps are shared, so a later Add on the builder also
    // changes events already built, and two Build calls give two events over the same fields.
    AnalyticsEvent Build() const {
        AnalyticsEvent event(_eventName, _eventMessage);
        event.PostMode = _postMode;
        event.StringTags = _stringTags;
        event.FloatTags = _floatTags;
        return event;
    }

  private:
    std::string _eventName;
    std::string _eventMessage;
    std::shared_ptr<StringTagMap> _stringTags = std::make_shared<StringTagMap>();
    std::shared_ptr<FloatTagMap> _floatTags = std::make_shared<FloatTagMap>();
    PostType _postMode = PostType::Post;
};

class IAnalyticsAPI {
  public:
    // Lets an implementation be destroyed through this interface.
    virtual ~IAnalyticsAPI() = default;
    virtual void SendAnalyticsEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace Oxel::Analytics
