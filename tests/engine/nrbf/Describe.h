// SPDX-License-Identifier: MIT
#pragma once

#include <set>
#include <sstream>
#include <string>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf::testing {

// A canonical text of a graph, object ids left out, so that tests compare whole graphs at once; an
// object met a second time prints as "^" plus its class or array kind, which keeps cycles finite.
class Describer {
  public:
    // The text is cleared on entry but seen_ is not, so a second call on one Describer prints
    // objects from the first call as already met.
    std::string operator()(const Value& v) {
        out_.str("");
        Write(v);
        return out_.str();
    }

  private:
    void Write(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null:
                out_ << "null";
                return;
            case Value::Kind::Primitive:
                WritePrimitive(v.AsPrimitive());
                return;
            case Value::Kind::String:
                // Strings are not tracked in seen_ and are written without escaping, so a shared
                // string prints in full each time.
                out_ << '"' << v.AsString() << '"';
                return;
            case Value::Kind::Object: {
                const ClassObject& o = v.AsObject();
                // The object is entered before its members are written; that is what stops a
                // cycle, as a member leading back here finds it already present. An object that is
                // merely shared is shortened as well.
                if (!seen_.insert(&o).second) {
                    out_ << "^" << o.className();
                    return;
                }
                out_ << o.className() << "{";
                for (std::size_t i = 0; i < o.values.size(); ++i) {
                    if (i) out_ << ", ";
                    out_ << o.memberNames()[i] << "=";
                    Write(o.values[i]);
                }
                out_ << "}";
                return;
            }
            case Value::Kind::Array: {
                const ArrayObject& a = v.AsArray();
                if (!seen_.insert(&a).second) {
                    out_ << "^array";
                    return;
                }
                // Elements print in one flat list without lengths or lower bounds, so a 2 by 3
                // array looks like one of six. Tests that care about the shape must check those
                // fields themselves.
                out_ << "[";
                for (std::size_t i = 0; i < a.size(); ++i) {
                    if (i) out_ << ", ";
                    // Arrays of primitives are read through PrimitiveAt, the others through
                    // elements; size() serves both.
                    if (a.IsPrimitive())
                        WritePrimitive(a.PrimitiveAt(i));
                    else
                        Write(a.elements[i]);
                }
                out_ << "]";
                return;
            }
        }
    }

    void WritePrimitive(const Primitive& p) {
        switch (p.type) {
            case PrimitiveType::Boolean:
                out_ << (p.bits ? "true" : "false");
                break;
            case PrimitiveType::Decimal:
                out_ << p.decimal << "m";
                break;
            case PrimitiveType::Double:
            case PrimitiveType::Single:
                // The stream's default precision keeps six significant digits, so values that
                // differ further down print alike.
                out_ << p.AsDouble();
                break;
            case PrimitiveType::Char:
                // std::hex stays set on the stream, so without std::dec the integers printed
                // afterwards would come out in hexadecimal.
                out_ << "U+" << std::hex << p.bits << std::dec;
                break;
            default:
                // Values above 9223372036854775807 would turn negative through AsInt64, such as
                // 18000000000000000000. DateTime and TimeSpan also land here and print as plain
                // numbers.
                if (p.type == PrimitiveType::UInt64)
                    out_ << p.bits;
                else
                    out_ << p.AsInt64();
        }
        out_ << ":" << PrimitiveTypeName(p.type);
    }

    std::ostringstream out_;
    // Identity is the address, so the graph must stay alive and unmoved while it is described.
    std::set<const void*> seen_;
};

inline std::string Describe(const Value& v) {
    return Describer()(v);
}

}  // namespace engine::nrbf::testing
