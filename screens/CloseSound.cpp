#include "screens/CloseSound.h"

#include "app/AudioPlayer.h"
#include "app/GameConst.h"

void PlayCloseSound()
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::CloseBtn);
}
