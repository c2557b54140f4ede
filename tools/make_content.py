import json, os, math, struct, wave
from content_gen import COIN, obj, svg, write
from ui_schema import button, color_image, full, rt, screen, text
# Writes the authored content of the start scene and the start-up bundles (not content/config).
# Run from anywhere: python3 tools/make_content.py; the output (under content/) is committed.
ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content")

# ---------------------------------------------------------------- start scene
loading = obj("LoadingUI", [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 1000},
        {"type": "CanvasGroup"},
        color_image("#17324DFF"),
        {"type": "LoadingUI", "slider": "LoadingUI/Bar", "progressTxt": "LoadingUI/Percent", "messageTxt": "LoadingUI/Message", "canvasGroup": "LoadingUI"},
    ], [
        obj("Title", [text("Pondkeeper", 110, "#F2E6B3FF", font=None)], transform=rt((0.5,0.5),(0.5,0.5),(900,200),(0,320))),
        obj("Pond", [color_image("#2E7DA6FF", False)], transform=rt((0.5,0.5),(0.5,0.5),(520,220),(0,40))),
        obj("Bar", [{"type": "Slider", "fillRect": "LoadingUI/Bar/Fill", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False}],
            [obj("Back", [color_image("#0B1C2CFF", False)], transform=full()),
             obj("Fill", [color_image("#F2B233FF", False)], transform=full())],
            transform=rt((0.5,0.5),(0.5,0.5),(800,48),(0,-260))),
        obj("Percent", [text("0%", 56, font=None)], transform=rt((0.5,0.5),(0.5,0.5),(400,80),(0,-340))),
        obj("Message", [text("", 40, "#FF8A80FF", font=None)], transform=rt((0.5,0.5),(0.5,0.5),(960,400),(0,-560)), active=True),
    ], transform=full())

video_mask = obj("VideoMask", [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 900},
        color_image("#000000A0"),
    ], [obj("Label", [text("Loading video...", 56, font=None)], transform=rt((0.5,0.5),(0.5,0.5),(900,120),(0,0)))],
    transform=full(), active=False)
video_failed = obj("VideoMaskLoadingFailed", [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 901},
        color_image("#000000A0"),
    ], [obj("Label", [text("The video could not be loaded", 52, font=None)], transform=rt((0.5,0.5),(0.5,0.5),(960,120),(0,0)))],
    transform=full(), active=False)

def test_button(name, label, pos):
    return obj(name, [color_image("#3A5F7FFF"), button()],
               [obj("Label", [text(label, 34, font=None)], transform=full())],
               transform=rt((0,1),(0,1),(200,80),pos, (0,1)))

test_panel = obj("TestPanel", [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 800}], [
        obj("Input", [color_image("#FFFFFFFF"), {"type": "InputField", "textComponent": "TestPanel/Input/Text", "text": ""}],
            [obj("Text", [text("", 34, "#000000FF", "MiddleLeft", font=None)], transform=full())],
            transform=rt((0,1),(0,1),(400,80),(20,-20),(0,1))),
        test_button("Exp", "+Exp", (20,-110)), test_button("Money", "+Money", (230,-110)), test_button("Ticket", "+Ticket", (440,-110)),
        test_button("Dollar", "+Dollar", (20,-200)), test_button("LevelUp", "Level up", (230,-200)), test_button("Speed", "Speed", (440,-200)),
    ], transform=full(), active=False)

ui_root = obj("UIRoot", [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0},
        {"type": "UIManager"},
    ], [
        obj("TouchCatcher", [color_image("#00000000"), {"type": "FingerInput"}], transform=full()),
        obj("Full", [{"type": "Layer"}], transform=full()),
        obj("Popup", [{"type": "Layer"}], transform=full()),
        obj("Tips", [{"type": "Layer"}], [
            # The level-up dollar burst the main screen plays (plain shapes: the start scene loads before "tex-ui").
            obj("dollerEffectLevelUp", [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "overrideSorting": True, "sortingOrder": 700},
                                        {"type": "ParticleSystem", "loop": False, "duration": 0.8, "playOnAwake": False,
                                         "startLifetime": [0.6, 0.9], "startSpeed": [400, 800], "startSize": [24, 40],
                                         "startColor": "#38C172FF", "endColor": "#38C17200", "gravity": [0, -900],
                                         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]}},
                                        {"type": "UIParticleSystem"}], transform=rt((0.5,1),(0.5,1),(64,64),(-160,-120))),
            obj("dollerEffect", [{"type": "ParticleSystem", "loop": False, "duration": 0.8, "playOnAwake": False,
                                  "startLifetime": [0.6, 0.9], "startSpeed": [500, 900], "startSize": [48, 72],
                                  "startColor": "#38C172FF", "endColor": "#38C17200", "gravity": [0, -1600],
                                  "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]}},
                                 {"type": "UIParticleSystem"}], transform=rt((0.5,0.5),(0.5,0.5),(128,128),(0,600)))],
            transform=full()),
        obj("UI Camera", [{"type": "Camera", "pixelSpace": True, "drawsWorld": False, "depth": 10}]),
        obj("EventSystem"),
    ], transform=full())

scene = obj("Game", [], [
    obj("SDKWrapper", [{"type": "SDKWrapper", "TestFlagHead": "", "TendencyTags": ["fish", "idle", "casual"]}]),
    obj("LogMgr", [{"type": "LogMgr", "EnableLog": True}]),
    obj("ResourceManager", [{"type": "ResourceManager"}]),
    obj("LocalStorageMgr", [{"type": "LocalStorageMgr"}]),
    obj("AudioMgr", [{"type": "AudioMgr"}]),
    obj("AudioPlayer", [{"type": "AudioPlayer"}]),
    obj("ObjectPool", [{"type": "ObjectPool"}]),
    obj("GameMgr", [{"type": "GameMgr"}]),
    obj("GuideMgr", [{"type": "GuideMgr"}]),
    obj("Main Camera", [{"type": "Camera", "orthographicSize": 10.69, "backgroundColor": "#5FA85AFF"},
                        # The view (12 x 21.4 units) stays inside a farm's 22.4 units of art; gaps ease off in 0.3 s.
                        {"type": "CameraController", "Min": [-5.2, 0], "Max": [5.2, 0], "x_limit": 60, "x_down": 2,
                         "easeCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
                                                {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}}],
        transform={"position": [0, 0, -20]}, tag="MainCamera"),
    ui_root,
    video_mask, video_failed, test_panel,
    loading,
    obj("GameEntry", [{"type": "GameEntry", "m_BlackPack": True, "m_DelAllData": False, "DebugModel": False,
                       "isTest": False, "loadingUI": "LoadingUI", "VideoMask": "VideoMask",
                       "videoMaskLoadingFailed": "VideoMaskLoadingFailed", "buttons": "TestPanel",
                       "buttonExp": "TestPanel/Exp", "buttonMoney": "TestPanel/Money",
                       "buttonTicket": "TestPanel/Ticket", "buttonDollor": "TestPanel/Dollar",
                       "buttonLevelUp": "TestPanel/LevelUp", "buttonSetSpeed": "TestPanel/Speed",
                       "inputField": "TestPanel/Input"}]),
])
write('Game.scene.json', scene)

# ---------------------------------------------------------------- prefab
# The farms, seats and fish shadows: tools/make_farms.py.
# The main screen, its reward screens and their pictures: tools/make_mainui.py.

# "WelcomeUI" comes from tools/make_dialogs.py.

mask = screen("MaskUI", {"type": "MaskUI"}, [
    obj("Label", [{"type": "Text", "text": "Loading...", "font": "font:DejaVuSans", "fontSize": 56, "alignment": "MiddleCenter", "raycastTarget": False}],
        transform=rt((0.5,0.5),(0.5,0.5),(800,120),(0,0))),
], backdrop=color_image("#000000B0"), sorting=500)
write('prefab/MaskUI.template.json', mask)

write('prefab/Fish-Doller.template.json', obj("Fish-Doller", [{"type": "Image", "sprite": COIN, "raycastTarget": False}],
                                              transform=rt((0.5,0.5),(0.5,0.5),(64,64),(0,0))))

# ---------------------------------------------------------------- effect
def burst(count, life, speed, size, color, end, sprite=None, gravity=(0, 0), duration=0.6):
    p = {"type": "ParticleSystem", "loop": False, "duration": duration, "playOnAwake": True,
         "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
         "startColor": color, "endColor": end, "gravity": list(gravity),
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]}}
    if sprite: p["sprite"] = sprite
    return p

# World effects draw with a particle renderer; UI effects (under the screen manager) with a UI particle graphic.
write('effect/finger_click_effect.template.json', obj("finger_click_effect", [
    burst(10, (0.25, 0.4), (3, 5), (0.25, 0.4), "#FFFFFFFF", "#FFFFFF00", "tex-ui:ui/ring"),
    {"type": "ParticleSystemRenderer", "sortingOrder": 20}]))
write('effect/star01.template.json', obj("star01", [
    burst(12, (0.4, 0.7), (200, 400), (30, 50), "#FFEB3BFF", "#FFEB3B00", "tex-ui:ui/star"),
    {"type": "UIParticleSystem"}], transform=rt((0.5,0.5),(0.5,0.5),(96,96),(0,0))))
# coinBoomEffect_new, smoke_effect and star_effect come from tools/make_decorations.py.

# ---------------------------------------------------------------- pictures and atlases
svg('tex-ui/button.svg', 128, 64, '<rect width="128" height="64" rx="16" fill="#F2B233"/><rect y="40" width="128" height="24" rx="12" fill="#D99A1F"/>')
svg('tex-ui/panel.svg', 128, 128, '<rect width="128" height="128" rx="20" fill="#FFF8E1"/><rect x="6" y="6" width="116" height="116" rx="16" fill="none" stroke="#8D6E63" stroke-width="4"/>')
svg('tex-ui/star.svg', 64, 64, '<polygon points="32,2 40,24 62,24 44,38 50,60 32,46 14,60 20,38 2,24 24,24" fill="#FFEB3B"/>')
svg('tex-ui/ring.svg', 64, 64, '<circle cx="32" cy="32" r="26" fill="none" stroke="#FFFFFF" stroke-width="6"/>')
svg('tex-ui/mask.svg', 64, 64, '<rect width="64" height="64" fill="#000000" fill-opacity="0.6"/>')
write('tex-ui/ui.atlas.json', {"pixelsPerUnit": 100, "sprites": ["button", "panel", "star", "ring", "mask"]})

write('font/DejaVuSans.font.json', {"system": "DejaVuSans"})

# ---------------------------------------------------------------- spine
write('spine/skins.json', {"skins": ["Reelhand"], "note": "skeletons of the fishing characters come with the scene"})

# ---------------------------------------------------------------- audio
# Peak levels, leaving headroom for the busiest moment of play: both music tracks under three coins (the sound
# manager's copy cap), the level-up chime and a gold fish together stay below full scale (0.14 + 5 x 0.15).
EFFECT_PEAK, MUSIC_PEAK, BIRDS_PEAK = 0.15, 0.10, 0.04


def tone(path, notes, seconds, rate=11025, volume=EFFECT_PEAK, loop=False):
    full_path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full_path), exist_ok=True)
    n = int(seconds * rate)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        seg = notes[min(len(notes) - 1, int(t / seconds * len(notes)))]
        env = 1.0 if loop else max(0.0, 1.0 - t / seconds)
        v = math.sin(2 * math.pi * seg * t) * volume * env
        frames += struct.pack('<h', int(v * 32767))
    with wave.open(full_path, 'wb') as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate); w.writeframes(bytes(frames))

sounds = {
    "PriceUpBtn": ([660, 880], 0.18), "CloseBtn": ([440, 330], 0.12), "SeatsUpBtn": ([523, 659, 784], 0.25),
    "OpenBoss": ([392, 523, 659], 0.4), "GetCoin": ([988, 1319], 0.2), "SpeedUpBtn": ([440, 660, 880], 0.22),
    "AddFish": ([330, 392], 0.15), "PondaraKing": ([523, 659, 784, 1047], 0.6), "GetFish": ([587, 740], 0.15),
    "GoldFish": ([784, 988, 1175], 0.45),
}
for name, (notes, secs) in sounds.items():
    tone('audio/%s.wav' % name, notes, secs)
tone('audio/BackgroundMusic.wav', [262, 330, 392, 330, 294, 349, 440, 349], 4.0, volume=MUSIC_PEAK, loop=True)
tone('audio/BackgroundBird.wav', [1760, 0, 2093, 0, 0, 1976, 0, 0], 4.0, volume=BIRDS_PEAK, loop=True)

# ---------------------------------------------------------------- manifest
manifest = {"bundles": [
    {"name": "config", "dependencies": []},
    {"name": "effect", "dependencies": ["tex-ui"]},
    {"name": "mesh", "dependencies": []},
    {"name": "tex-fishfarm1", "dependencies": []},
    {"name": "tex-fishfarm2", "dependencies": []},
    {"name": "tex-fishfarm3", "dependencies": []},
    {"name": "tex-fishfarm4", "dependencies": []},
    {"name": "font", "dependencies": []},
    {"name": "tex-ui", "dependencies": []},
    {"name": "tex-seat", "dependencies": []},
    {"name": "audio", "dependencies": []},
    {"name": "spine", "dependencies": ["tex-seat"]},
    {"name": "spine-ui", "dependencies": []},
    {"name": "prefab", "dependencies": ["tex-ui", "font", "tex-seat", "spine-ui", "effect", "spine", "tex-fishfarm1", "tex-fishfarm2", "tex-fishfarm3", "tex-fishfarm4"]},
]}
with open(os.path.join(ROOT, 'manifest.json'), 'w') as f:
    json.dump(manifest, f, indent=2)
    f.write('\n')
