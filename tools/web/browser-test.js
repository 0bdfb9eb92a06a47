// Plays the browser build in headless chromium on a page served from 127.0.0.1:
// the title matches the desktop's picture of the same frame, Enter and the arrows
// reach stage 1 and move the UFO, the clear written in one page load is there after
// a reload, sound reaches the output after the first key, and a blur lays the
// focus veil; the run the page keeps as stage 1's best is left for the desktop runner.
// The page's clock is driven by the test, one game step at a time, so
// every frame meets the same input as the route replay gives the desktop runner.
//
//   node browser-test.js BUILD_WEB ROUTE_REPLAY SHOTS_DIR
// SHOTS_DIR holds the desktop runner's pictures of the route (frame-N.png).

"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

const [buildWeb, routeFile, shotsDir] = process.argv.slice(2);
// Mean difference per colour channel (0..255) allowed between the browser's and the
// desktop's picture of one frame: the two renderers scale and blend a little apart.
const kMostMeanDifference = 2.0;
const kShotFrames = [100, 300, 450];
// The pad is plugged in while the page runs, and its A button gives the route's first Enter.
const kPadPluggedAt = 30;
const kFirstEnter = 61;
const kKeys = { R: "ArrowRight", L: "ArrowLeft", U: "ArrowUp", D: "ArrowDown", Z: "z", X: "x",
                E: "Escape", N: "Enter" };

const failures = [];
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}

// The route's input, one string of key letters per frame.
function readRoute(file) {
  const lines = fs.readFileSync(file, "utf8").split("\n");
  const frames = [];
  let inFrames = false;
  let clearedAt = 0;
  for (const line of lines) {
    const words = line.trim().split(/\s+/);
    if (words[0] === "expect" && words[1] === "cleared") clearedAt = Number(words[2]);
    if (words[0] === "frames") { inFrames = true; continue; }
    if (words[0] === "end") inFrames = false;
    if (!inFrames || words[0] === "" || words[0].startsWith("#")) continue;
    for (let i = 0; i < Number(words[0]); i++) frames.push(words[1] === "." ? "" : words[1]);
  }
  return { frames, clearedAt };
}

// Serves ROOT; under /broken/ the same page finds no data.
function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(request.url.split("?")[0]);
    if (name.startsWith("/broken/")) {
      name = name.slice("/broken".length);
      if (name.endsWith(".data")) name = "/missing";
    }
    const file = path.join(root, name === "/" ? "index.html" : path.normalize(name));
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function launchFlags() {
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return flags;
}

function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH");
}

const steps = (page) => page.evaluate(() => (window.Module && Module.calledRun ? Module._lumivane_steps() : -1));

// Moves the page's clock to its next animation frame (the fake frames come every 16 ms).
async function nextAnimationFrame(page) {
  const now = await page.evaluate(() => Math.round(performance.now()));
  await page.clock.runFor(16 - (now % 16));
}

// Moves the page's clock on, one animation frame at a time, until the game has
// taken `count` steps; a frame takes at most one step, so none is taken early.
async function stepTo(page, count) {
  for (let tries = 0; (await steps(page)) < count; tries++) {
    if (tries > 200) throw new Error("the game stopped stepping at step " + (await steps(page)));
    await nextAnimationFrame(page);
  }
  const taken = await steps(page);
  if (taken !== count) throw new Error(`the game took step ${taken} where ${count} was due`);
}

// Moves the clock until the page has started the game (the data loads in real time).
async function waitForStart(page) {
  for (let tries = 0; (await steps(page)) < 0; tries++) {
    if (tries > 3000) throw new Error("the game did not start");
    await page.clock.runFor(1);
    await page.waitForTimeout(5);
  }
  await stepTo(page, 1);
}

async function meanDifference(page, browserPng, desktopPng) {
  return page.evaluate(async ([a, b]) => {
    const decode = async (base64) => {
      const blob = await (await fetch("data:image/png;base64," + base64)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) return -1;
    let sum = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      for (let c = 0; c < 3; c++) sum += Math.abs(x.data[i + c] - y.data[i + c]);
    }
    return sum / (x.width * x.height * 3);
  }, [browserPng.toString("base64"), desktopPng.toString("base64")]);
}

async function meanBrightness(page, png) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch("data:image/png;base64," + base64)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) sum += data[i] + data[i + 1] + data[i + 2];
    return sum / (data.length / 4 * 3);
  }, png.toString("base64"));
}

// Holds exactly the keys of `letters`, pressing and releasing what changed.
async function holdKeys(page, held, letters) {
  const wanted = new Set([...letters].map((letter) => kKeys[letter]));
  for (const key of [...held]) {
    if (!wanted.has(key)) { await page.keyboard.up(key); held.delete(key); }
  }
  for (const key of wanted) {
    if (!held.has(key)) { await page.keyboard.down(key); held.add(key); }
  }
}

// A pad the page sees through the Gamepad API (standard mapping, A is button 0).
const fakeGamepad = () => {
  let pad = null;
  let stamp = 1;
  navigator.getGamepads = () => (pad ? [pad] : []);
  window.plugPad = () => {
    pad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: stamp++,
            axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    const event = new Event("gamepadconnected");
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
  window.padButton = (index, down) => {
    pad.buttons[index] = { pressed: down, value: down ? 1 : 0 };
    pad.timestamp = stamp++;
  };
};

// Taps into SDL's output node and tells whether anything but silence came out.
async function soundReachesOutput(page) {
  await page.evaluate(() => {
    const audio = Module.SDL2 && Module.SDL2.audio;
    window.heard = 0;
    if (!audio || !audio.scriptProcessorNode) return;
    const context = Module.SDL2.audioContext;
    const analyser = context.createAnalyser();
    audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    window.listen = () => {
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples) window.heard = Math.max(window.heard, Math.abs(s));
    };
  });
}

// Two tabs on one store, on the real clock: the second is told that another runs,
// and neither reads, merges and writes a file while the other holds the lock, or
// while its own copy misses the other's last write (it reads the store in first).
async function twoTabs(address) {
  const browser = await chromium.launch({ executablePath: chromiumOnPath(), args: launchFlags() });
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const running = (page) => page.waitForFunction(() => window.Module && Module.calledRun && Module._lumivane_steps() > 30,
                                                  null, { timeout: 30000 });
  const first = await context.newPage();
  await first.goto(address);
  await running(first);
  const second = await context.newPage();
  await second.goto(address);
  await running(second);
  const notice = { x: 490, y: 20, width: 510, height: 64 };  // where the title shows it
  const [plain, told] = [await first.screenshot({ clip: notice }), await second.screenshot({ clip: notice })];
  fs.writeFileSync(path.join(shotsDir, "browser-second-tab.png"), await second.locator("canvas").screenshot());
  const apart = await meanDifference(first, told, plain);
  check(apart > 20, `the second tab's title says another runs, the first's does not (mean difference ${apart.toFixed(1)})`);

  const file = "/player/lumivane/save1.dat";
  const lock = (page) => page.evaluate(() => Module.lockPlayerFiles());
  const unlock = (page) => page.evaluate(() => Module.unlockPlayerFiles());
  check(await lock(first), "the first tab takes the lock");
  check(!(await lock(second)), "the second may not write while the first holds the lock");
  await first.evaluate((file) => new Promise((stored) => {
    Module.playerFilesKept = stored;
    FS.writeFile(file, new Uint8Array(200).fill(1, 0, 4));
    Module.keepPlayerFiles(file);
    Module.unlockPlayerFiles();
  }), file);
  // The second reads the store in (at once, or when it asks for the lock) and may
  // write only once its copy holds the first's write.
  let locked = false;
  let seen = -1;
  for (let tries = 0; tries < 50 && !locked; tries++) {
    locked = await lock(second);
    seen = await second.evaluate((file) => { try { return FS.readFile(file)[0]; } catch (error) { return 0; } }, file);
    if (!locked) await second.waitForTimeout(20);
  }
  check(locked && seen === 1, "the second may write only with a copy that holds the first's write");
  await unlock(second);
  check(await lock(first), "the lock is free again once the second let it go");
  await unlock(first);
  await second.close({ runBeforeUnload: true });
  await first.waitForTimeout(100);
  check(await first.evaluate(() => !Module.anotherTabRuns()), "a closed tab no longer counts as running");
  await browser.close();
}

async function main() {
  const route = readRoute(routeFile);
  const server = await serve(buildWeb);
  const address = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lumivane-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(), headless: true, args: launchFlags(),
    viewport: { width: 1024, height: 800 },
  });
  const errors = [];
  const page = context.pages()[0] || (await context.newPage());
  page.on("console", (message) => {
    console.log("  console." + message.type() + ": " + message.text());
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => {
    console.log("  page error: " + error.message);
    errors.push(error.message);
  });
  try {
    await page.addInitScript(fakeGamepad);
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
    await page.goto(address);
    await waitForStart(page);
    check(await page.isVisible("#hint"), "the hint shows until the first key");
    const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state);

    const held = new Set();
    let listening = false;
    for (let frame = 1; frame <= route.clearedAt; frame++) {
      if (frame === kPadPluggedAt) await page.evaluate(() => window.plugPad());
      if (frame === kFirstEnter || frame === kFirstEnter + 1) {
        if (route.frames[frame - 1] !== (frame === kFirstEnter ? "N" : "")) throw new Error("the route's first Enter moved");
        await page.evaluate((down) => window.padButton(0, down), frame === kFirstEnter);
      } else {
        await holdKeys(page, held, route.frames[frame - 1]);
      }
      await stepTo(page, frame);
      if (frame === 62 && !listening) {
        await soundReachesOutput(page);
        listening = true;
      }
      if (listening) await page.evaluate(() => window.listen && window.listen());
      if (kShotFrames.includes(frame)) {
        const shot = await page.locator("canvas").screenshot();
        fs.writeFileSync(path.join(shotsDir, "browser-" + frame + ".png"), shot);
        const desktop = fs.readFileSync(path.join(shotsDir, "frame-" + frame + ".png"));
        const difference = await meanDifference(page, shot, desktop);
        const what = frame === 100 ? " (the pad's A button confirmed on the title)" : "";
        check(difference >= 0 && difference <= kMostMeanDifference,
              `frame ${frame} matches the desktop's picture${what} (mean difference ${difference.toFixed(3)} <= ${kMostMeanDifference})`);
      }
    }
    await holdKeys(page, held, "");
    check(!(await page.evaluate(() => getComputedStyle(document.getElementById("hint")).visibility === "visible")),
          "the hint is gone after the first key");
    const audioAfter = await page.evaluate(() => Module.SDL2.audioContext.state);
    // (The driver's own calls count as user gestures, so the state before the key
    // proves nothing here; after it the context must run.)
    check(audioAfter === "running", `the audio runs after the first key (${audioBefore} -> ${audioAfter})`);
    await page.waitForTimeout(300);
    await page.evaluate(() => window.listen && window.listen());
    const heard = await page.evaluate(() => window.heard);
    check(heard > 0.001, `sound reaches the output (peak ${heard.toFixed(4)})`);

    // The clear is written when the stage is cleared; wait until the store has it.
    await page.evaluate(() => { window.kept = false; Module.playerFilesKept = () => { window.kept = true; }; });
    for (let more = 1; more <= 120 && !(await page.evaluate(() => window.kept)); more++) {
      await stepTo(page, route.clearedAt + more);
      await page.waitForTimeout(2);
    }
    const clearedNow = await page.evaluate(() => FS.readFile("/player/lumivane/save1.dat")[0]);
    check(clearedNow === 1, "stage 1 is cleared in save slot 1");
    // The run the page kept as stage 1's best, for the desktop runner to play (web.sh).
    const kept = await page.evaluate(() => {
      try {
        return new TextDecoder().decode(FS.readFile("/player/lumivane/replays/stage1-best.replay"));
      } catch (error) {
        return "";
      }
    });
    check(kept.length > 0, "the page kept the clear as stage 1's best run");
    fs.writeFileSync(path.join(shotsDir, "browser-kept.replay"), kept);

    await page.reload();
    await waitForStart(page);
    const clearedAfter = await page.evaluate(() => FS.readFile("/player/lumivane/save1.dat")[0]);
    check(clearedAfter === 1, "the clear is still there after a reload");

    // A store that fails shows "write error", as a failed write does on the desktop.
    const warnings = [];
    page.on("console", (message) => warnings.push(message.text()));
    await page.evaluate(() => {
      const sync = FS.syncfs;
      FS.syncfs = (populate, done) => { FS.syncfs = sync; done(new Error("the store is full")); };
      Module.keepPlayerFiles();
    });
    await stepTo(page, 30);
    fs.writeFileSync(path.join(shotsDir, "browser-write-error.png"), await page.locator("canvas").screenshot());
    check(warnings.some((text) => text.includes("write error")), "a store that fails says \"write error\"");

    await stepTo(page, 60);
    const before = await meanBrightness(page, await page.locator("canvas").screenshot());
    const stepsBefore = await steps(page);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
    await page.clock.runFor(500);
    const veiled = await page.locator("canvas").screenshot();
    fs.writeFileSync(path.join(shotsDir, "browser-veil.png"), veiled);
    const during = await meanBrightness(page, veiled);
    const stepsDuring = await steps(page);
    await page.clock.runFor(500);
    check(during < before * 0.6, `a blur lays the veil (brightness ${before.toFixed(1)} -> ${during.toFixed(1)})`);
    check((await steps(page)) <= stepsDuring + 1 && stepsDuring <= stepsBefore + 2, "the game waits while the page has no focus");
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
    await page.clock.runFor(200);
    check((await steps(page)) > stepsDuring + 3, "the game goes on when the focus is back");
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(errors.length === 0, `no errors on the browser's console (${errors.length})`);

  await twoTabs(address);

  // Never a blank page: without the data, or without WebGL, the page says so.
  for (const [flags, where, words] of [[[], "broken/", "data could not be loaded"],
                                       [["--disable-webgl"], "", "no WebGL"]]) {
    const browser = await chromium.launch({ executablePath: chromiumOnPath(), args: [...launchFlags(), ...flags] });
    const plain = await browser.newPage();
    await plain.goto(address + where);
    const shown = await plain.waitForFunction((text) => document.getElementById("message").textContent.includes(text),
                                              words, { timeout: 15000 }).then(() => true, () => false);
    check(shown, `the page says so when it has ${where ? "no data" : "no WebGL"}`);
    await browser.close();
  }
  server.close();
  if (failures.length > 0) {
    console.log(`${failures.length} browser check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.log("FAIL " + (error.stack || error));
  process.exit(1);
});
