#pragma once
// What the pages of a paging control may ask of the control that holds them.
namespace Tintora::Common {

class IScrollSnap {
public:
    virtual ~IScrollSnap() = default;
    virtual void ChangePage(int page) = 0;
    virtual void SetLerp(bool value) = 0;
    virtual int CurrentPage() const = 0;
    virtual void StartScreenChange() = 0;
};

}  // namespace Tintora::Common
