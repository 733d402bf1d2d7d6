"""The settings the demo writes for a show (as the names and values the settings file holds).

A show on a screen changes the picture every five seconds and draws from all sixteen effects; a
recorded show changes it every two seconds and takes, in turn, effects that read well at half
size, so one short recording holds many pictures, wipes and effects.
"""

# Effect numbers of the recorded show: metallic, swirl, emboss, convex lens, mosaic, neon, colour
# shift and circular wave (the show takes them in this ascending order).
RECORDED_EFFECTS = (1, 2, 3, 6, 7, 10, 13, 15)


def demo_settings(picture_folder, recorded):
    """Keys and values in file order; `picture_folder` is the folder's Windows name."""
    values = {
        "画像ﾁｪﾝｼﾞ": " 1",  # random order
        "画像のｻｲｽﾞ": " 1",  # fitted to the screen
        "ｲﾝﾀｰﾊﾞﾙ": " 1" if recorded else " 5",  # the change comes once the count exceeds this
        "背景色": " 0",
        "画像のﾌｫﾙﾀﾞ": picture_folder,
        "画像種類_0": " 1", "画像種類_1": " 1", "画像種類_2": " 1", "画像種類_3": " 1",
        "BGM区分": " 0",
        "BGMﾘﾋﾟｰﾄ": " 0",
        "BGMﾌｧｲﾙ": "",
    }
    for n in range(1, 17):
        values["Effect_%02d" % n] = "1" if not recorded or n in RECORDED_EFFECTS else "0"
    # Recorded: the ticked effects in turn, so a short run shows as many as it has pictures.
    values["処理形態"] = " 0" if recorded else " 2"
    return values
