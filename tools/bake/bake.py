#!/usr/bin/python3
"""Bake the game's data folder from the sources under assets/.

    bake.py --assets ASSETS --out BUILD/data --shot-tool TOOL [--jobs N] [--force]

Every output is remade only when a file it is made from (or the baker code that
makes it) has changed, or its output was written over since: a hash per job and its
outputs' sizes and change times are kept in OUT/.bake-stamps.json.
"""
import argparse
import hashlib
import json
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

STAGES = 50
OGG_QUALITY = "3"


def code(*names):
    return [os.path.join(HERE, n) for n in names]


PICTURE_CODE = code("gfx.py", "character.py", "layout.py", "pictures.py")
TABLE_CODE = code("gfx.py", "layout.py", "tables.py")
SONG_CODE = code("synth.py")
SHOT_CODE = PICTURE_CODE + code("shots.py")
CONTROLS_CODE = code("gfx.py", "controls.py")


class Job:
    def __init__(self, name, outputs, deps, fn, args, phase=0, extra=""):
        self.name, self.outputs, self.deps, self.fn, self.args = name, outputs, deps, fn, args
        self.phase, self.extra = phase, extra


# ---------------------------------------------------------------- job bodies (run in workers)

def _target(out, rel):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save_picture(img, path):
    tmp = path + ".tmp"
    if path.endswith(".jpg"):
        img.convert("RGB").save(tmp, "JPEG", quality=92)
    else:
        img.save(tmp, "PNG", optimize=False, compress_level=6)
    os.replace(tmp, path)


def do_picture(out, rel):
    import pictures
    save_picture(pictures.PICTURES[rel](), _target(out, rel))


def do_controls_picture(out, rel):
    import controls
    save_picture(controls.PICTURES[rel](), _target(out, rel))


def do_tables(out, assets):
    import tables
    titles = tables.song_titles(os.path.join(assets, "music"))
    stages = tables.read_stages(os.path.join(assets, "stages", "stages.csv"), titles)
    for rel, values in (("ステージ選択/曲番号.csv", [s["song"] for s in stages]),
                        ("ステージ選択/難易度.csv", [s["difficulty"] for s in stages]),
                        ("ステージ情報/time.csv", [s["time"] for s in stages])):
        with open(_target(out, rel), "wb") as f:
            f.write(tables.number_file(values))
    save_picture(tables.stage_name_strip(stages), _target(out, "ステージ選択/ステージ名リスト.png"))
    save_picture(tables.song_name_strip(stages, titles), _target(out, "ステージ選択/曲名リスト.png"))


def encode(samples, path, kind):
    import synth
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        synth.write_wav(wav, samples)
        dst = os.path.join(tmp, "out." + kind)
        if kind == "ogg":
            cmd = ["oggenc", "-Q", "-q", OGG_QUALITY, "-o", dst, wav]
        else:
            cmd = ["lame", "--quiet", "-b", "96", wav, dst]
        subprocess.run(cmd, check=True)
        shutil.move(dst, path)


def do_song(out, src, rel):
    import synth
    with open(src, encoding="utf-8") as f:
        song = synth.parse_song(f.read(), os.path.basename(src))
    encode(synth.render_song(song), _target(out, rel), "ogg")


def do_effect(out, name, rel):
    import synth
    encode(synth.effect(name), _target(out, rel), "mp3")


STAGE_KINDS = ("start", "goal", "enemy", "block")


def stage_sources(assets, stage):
    return [os.path.join(assets, "stages", k, "stage%d.csv" % stage) for k in STAGE_KINDS]


def do_stage_files(out, assets, stage):
    sources = stage_sources(assets, stage)
    if not any(os.path.exists(p) for p in sources):
        raise RuntimeError("stage %d has no stage files in %s (tools/stages/generator writes them)"
                           % (stage, os.path.dirname(os.path.dirname(sources[0]))))
    for kind, src in zip(STAGE_KINDS, sources):
        dst = _target(out, "ステージ情報/%s/stage%d.csv" % (kind, stage))
        if os.path.exists(src):
            shutil.copyfile(src, dst)
        elif os.path.exists(dst):
            os.remove(dst)


def do_shot(out, stage, tool):
    import shots
    img = shots.render(out, stage, tool)
    shots.save_both(img, _target(out, "スクリーンショット/通常/%d.jpg" % stage),
                    _target(out, "スクリーンショット/拡大/%d.jpg" % stage))


def run_job(job_args):
    fn, args = job_args
    t = time.time()
    try:
        globals()[fn](*args)
        return None, time.time() - t
    except Exception as e:  # report and go on with the other jobs
        import traceback
        return "%s\n%s" % (e, traceback.format_exc()), time.time() - t


# ---------------------------------------------------------------- planning

def plan(assets, out, tool):
    import pictures
    jobs = []
    for rel in pictures.PICTURES:
        jobs.append(Job("picture " + rel, [rel], PICTURE_CODE, "do_picture", (out, rel)))
    import controls
    for rel in controls.PICTURES:
        jobs.append(Job("picture " + rel, [rel], CONTROLS_CODE, "do_controls_picture", (out, rel)))
    music = os.path.join(assets, "music")
    songs = sorted(n for n in os.listdir(music) if n.endswith(".song"))
    jobs.append(Job("tables", ["ステージ選択/曲番号.csv", "ステージ選択/難易度.csv", "ステージ情報/time.csv",
                               "ステージ選択/ステージ名リスト.png", "ステージ選択/曲名リスト.png"],
                    TABLE_CODE + [os.path.join(assets, "stages", "stages.csv")] + [os.path.join(music, s) for s in songs],
                    "do_tables", (out, assets)))
    for s in songs:
        rel = "曲/%s.ogg" % s[:-5]
        jobs.append(Job("song " + rel, [rel], SONG_CODE + [os.path.join(music, s)], "do_song",
                        (out, os.path.join(music, s), rel)))
    for name, rel in (("cursor", "効果音/botan.mp3"), ("confirm", "効果音/botan2.mp3"), ("fail", "効果音/out.mp3")):
        jobs.append(Job("effect " + rel, [rel], SONG_CODE, "do_effect", (out, name, rel)))
    for st in range(0, STAGES + 1):  # stage 0 is the practice room of the title screen
        copied = ["ステージ情報/%s/stage%d.csv" % (kind, st)
                  for kind, src in zip(STAGE_KINDS, stage_sources(assets, st)) if os.path.exists(src)]
        jobs.append(Job("stage files %d" % st, copied, [os.path.abspath(__file__)]
                        + stage_sources(assets, st), "do_stage_files", (out, assets, st)))
        if st == 0:
            continue
        jobs.append(Job("screenshot %d" % st, ["スクリーンショット/通常/%d.jpg" % st, "スクリーンショット/拡大/%d.jpg" % st],
                        SHOT_CODE + stage_sources(assets, st) + [tool], "do_shot",
                        (out, st, tool), phase=1))
    return jobs


_hash_cache = {}


def file_hash(path):
    if path not in _hash_cache:
        h = hashlib.sha1()
        try:
            with open(path, "rb") as f:
                h.update(f.read())
        except OSError:
            h.update(b"<missing>")
        _hash_cache[path] = h.hexdigest()
    return _hash_cache[path]


def job_key(job):
    h = hashlib.sha1(job.name.encode() + job.extra.encode())
    for d in job.deps:
        h.update(d.encode() + file_hash(d).encode())
    return h.hexdigest()


def outputs_seen(out, job):
    """Size and change time of each output: a file written over by another tool since
    the bake (the generator's --data, a hand edit) makes its part stale even though the
    part's sources did not change."""
    seen = []
    for o in job.outputs:
        try:
            st = os.stat(os.path.join(out, o))
        except OSError:
            return None
        seen.append([o, st.st_size, st.st_mtime_ns])
    return seen


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--shot-tool", required=True, help="lumivane_shot, which renders the stage screenshots")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--force", action="store_true")
    a = ap.parse_args()
    out, assets = os.path.abspath(a.out), os.path.abspath(a.assets)
    tool = os.path.abspath(a.shot_tool)
    os.makedirs(out, exist_ok=True)
    stamp_path = os.path.join(out, ".bake-stamps.json")
    try:
        with open(stamp_path) as f:
            stamps = json.load(f)
    except (OSError, ValueError):
        stamps = {}
    jobs = plan(assets, out, tool)
    todo = []
    for j in jobs:
        key = job_key(j)
        stamp = stamps.get(j.name)
        fresh = isinstance(stamp, dict) and stamp.get("key") == key and stamp.get("outputs") == outputs_seen(out, j)
        if a.force or not fresh:
            todo.append((j, key))
    start = time.time()
    if not todo:
        print("data: all %d parts up to date" % len(jobs))
        return 0
    print("data: baking %d of %d parts into %s" % (len(todo), len(jobs), out), flush=True)
    failed = []
    done = 0
    with multiprocessing.Pool(max(1, a.jobs)) as pool:
        for phase in (0, 1):
            batch = [(j, k) for j, k in todo if j.phase == phase]
            # longest first: songs, then the rest
            batch.sort(key=lambda jk: (not jk[0].name.startswith("song"), jk[0].name))
            results = pool.imap(run_job, [(j.fn, j.args) for j, _ in batch])
            for (j, key), (err, secs) in zip(batch, results):
                done += 1
                if err:
                    failed.append(j.name)
                    stamps.pop(j.name, None)
                    print("[%3d/%d] FAILED %s: %s" % (done, len(todo), j.name, err), flush=True)
                else:
                    stamps[j.name] = {"key": key, "outputs": outputs_seen(out, j)}
                    print("[%3d/%d] %s (%.1fs)" % (done, len(todo), j.name, secs), flush=True)
            with open(stamp_path + ".tmp", "w") as f:
                json.dump(stamps, f, ensure_ascii=False, indent=0, sort_keys=True)
            os.replace(stamp_path + ".tmp", stamp_path)
    print("data: %s in %.1fs" % ("FAILED: " + ", ".join(failed) if failed else "done", time.time() - start))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
