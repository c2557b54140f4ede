#pragma once
// The game's entry as the screens see it: the door to rewarded videos and the store page. The application's
// `GameEntry` is the only one; it is current from its Awake until it is destroyed.
#include <cstdint>
#include <functional>

class EntryPort {
public:
    using VideoCallback = std::function<void()>;

    virtual ~EntryPort();

    static EntryPort* Current() { return current_; }

    virtual void ShowRewardBasedVideo(VideoCallback compCallBack, std::int32_t point,
                                      VideoCallback failCallBack = nullptr, VideoCallback showCallBack = nullptr) = 0;
    virtual void HighPraise() = 0;

    // Set while a rewarded video has the focus, so its return is not taken for an absence.
    bool inRewardVideo = false;

protected:
    static inline EntryPort* current_ = nullptr;
};
