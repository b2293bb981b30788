/*
 * Picks one of two layout numbers for each menu measure. SetTabletState sets the flag the size
 * getters read, and that flag starts as phone, so on a tablet it must be set before sizes are
 * asked for. IsTablet answers from the game config instead, and GetGridItemsDelta follows that
 * answer. Visit exposes the authored numbers and leaves out the flag and the pointer.
 */
#pragma once
// Menu layout sizes: a phone value ("Long") and a tablet value ("Wide") per pair.

namespace Tintora::Configs {

class GameConfig;

class MenuSizesConfig {
public:
    bool _isTablet = false;
    float promoPanelHeightLong = 725, promoPanelHeightWide = 625;
    // The names of this pair differ in form, but promoCenterPanelSpacing chooses between them like
    // the other getters.
    float promoCenterPanelLong = 160, promoCenterPanelSpacingWide = 192;
    float promoButtonsWidthLong = 579, promoButtonsWidthWide = 665;
    int promoButtonsPaddingLeftLong = -45, promoButtonsPaddingLeftWide = -85;
    float collectionBackLong = 1420, collectionBackWide = 1580;
    int itemsGridSidePaddingLong = 55, itemsGridSidePaddingWide = 236;
    int itemsGridCellSizeLong = 510, itemsGridCellSizeWide = 450;
    float nonNotchDevicesYOffset = 0;
    float tabletWideYOffset = 0;
    // The app's game config, whose tablet flag IsTablet answers.
    const GameConfig* gameConfig = nullptr;

    void SetTabletState(bool state) { _isTablet = state; }
    // False while gameConfig is null.
    bool IsTablet() const;
    // With the defaults this is 625 on a tablet and 725 on a phone, so the wide value is the
    // smaller one.
    float promoPanelHeight() const { return _isTablet ? promoPanelHeightWide : promoPanelHeightLong; }
    float promoCenterPanelSpacing() const { return _isTablet ? promoCenterPanelSpacingWide : promoCenterPanelLong; }
    float promoButtonsWidth() const { return _isTablet ? promoButtonsWidthWide : promoButtonsWidthLong; }
    int promoButtonsPaddingLeft() const {
        return _isTablet ? promoButtonsPaddingLeftWide : promoButtonsPaddingLeftLong;
    }
    float collectionBackWidth() const { return _isTablet ? collectionBackWide : collectionBackLong; }
    int itemsGridSidePadding() const { return _isTablet ? itemsGridSidePaddingWide : itemsGridSidePaddingLong; }
    int itemsGridCellSize() const { return _isTablet ? itemsGridCellSizeWide : itemsGridCellSizeLong; }
    // Wide minus long: the defaults give 625 - 725 = -100 on a tablet, and a phone gets 0.
    float extraOffset() const { return _isTablet ? promoPanelHeightWide - promoPanelHeightLong : 0.0f; }
    // Long minus wide, the reverse of extraOffset: 510 - 450 = 60 with the defaults. It asks the
    // game config, so SetTabletState does not change it.
    int GetGridItemsDelta() const { return IsTablet() ? itemsGridCellSizeLong - itemsGridCellSizeWide : 0; }

    // The getters compute on each call, so a size the visitor overwrites counts from the next call
    // on.
    template <class V>
    void Visit(V& v) {
        v("promoPanelHeightLong", promoPanelHeightLong);
        v("promoPanelHeightWide", promoPanelHeightWide);
        v("promoCenterPanelLong", promoCenterPanelLong);
        v("promoCenterPanelSpacingWide", promoCenterPanelSpacingWide);
        v("promoButtonsWidthLong", promoButtonsWidthLong);
        v("promoButtonsWidthWide", promoButtonsWidthWide);
        v("promoButtonsPaddingLeftLong", promoButtonsPaddingLeftLong);
        v("promoButtonsPaddingLeftWide", promoButtonsPaddingLeftWide);
        v("collectionBackLong", collectionBackLong);
        v("collectionBackWide", collectionBackWide);
        v("itemsGridSidePaddingLong", itemsGridSidePaddingLong);
        v("itemsGridSidePaddingWide", itemsGridSidePaddingWide);
        v("itemsGridCellSizeLong", itemsGridCellSizeLong);
        v("itemsGridCellSizeWide", itemsGridCellSizeWide);
        v("nonNotchDevicesYOffset", nonNotchDevicesYOffset);
        v("tabletWideYOffset", tabletWideYOffset);
    }
};

}  // namespace Tintora::Configs
