#pragma once
// How a template names its kind to the pools manager.
//   ITypedElement - TypeAsString: the key under which the template is pooled; implemented by
//                   a component of the template itself

#include <string>

namespace Tovrin::Pooling {

class ITypedElement {
public:
    virtual ~ITypedElement() = default;
    virtual std::string TypeAsString() const = 0;
};

} // namespace Tovrin::Pooling
