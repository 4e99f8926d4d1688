// The banner advertisement: one persistent object that starts the advertising service,
// shows a banner and replaces it whenever the game asks through "showad".
#pragma once

#include "runtime/ads.h"
#include "runtime/types.h"

namespace quirk {

class admob : public Behaviour {
  public:
    ads::BannerView bannerView; // the banner shown; empty until the first request
    void created() override;
    void started() override;
    void frame() override;
    void RequestBanner();
    static void describe(Fields<admob>& f);
};

} // namespace quirk
