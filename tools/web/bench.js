// Benchmarks of the browser build (not a test): page load to the first title frame,
// the page's script time and frame cost on the title, and the frame benchmark page.
//   node bench.js BUILD_WEB
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");

const [buildWeb] = process.argv.slice(2);
const kLoads = 5;
const kTitleSeconds = 10;

function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(request.url.split("?")[0]);
    const file = path.join(root, name === "/" ? "index.html" : path.normalize(name));
    fs.readFile(file, (error, body) => {
      response.writeHead(error ? 404 : 200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(error ? undefined : body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Notes when the game's first step has run, on the page's own clock (0: navigation start).
const firstFrameProbe = () => {
  const poll = () => {
    if (window.Module && Module.calledRun && Module._lumivane_steps() >= 1) window.firstFrameAt = performance.now();
    else requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
};

// Times every main-loop iteration (the game's step, drawing included).
const iterationProbe = () => {
  window.iterations = [];
  let began = 0;
  Module.preMainLoop = () => { began = performance.now(); };
  Module.postMainLoop = () => { window.iterations.push(performance.now() - began); };
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const server = await serve(buildWeb);
  const address = "http://127.0.0.1:" + server.address().port + "/";
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: flags });
  try {
    const loads = [];
    for (let i = 0; i < kLoads; i++) {
      const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
      const page = await context.newPage();
      await page.addInitScript(firstFrameProbe);
      await page.goto(address);
      await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 30000 });
      loads.push(await page.evaluate(() => window.firstFrameAt));
      if (i < kLoads - 1) await context.close();
      else {
        await page.waitForTimeout(2000);
        const client = await context.newCDPSession(page);
        await client.send("Performance.enable");
        const metrics = async () => Object.fromEntries((await client.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
        await page.evaluate(iterationProbe);
        const before = await metrics();
        await page.waitForTimeout(kTitleSeconds * 1000);
        const after = await metrics();
        const wall = after.Timestamp - before.Timestamp;
        const iterations = await page.evaluate(() => window.iterations);
        const mean = iterations.reduce((a, b) => a + b, 0) / iterations.length;
        console.log(`title, ${wall.toFixed(1)} s: script ${(100 * (after.ScriptDuration - before.ScriptDuration) / wall).toFixed(1)} % ` +
                    `of the main thread, all tasks ${(100 * (after.TaskDuration - before.TaskDuration) / wall).toFixed(1)} %, ` +
                    `${(iterations.length / wall).toFixed(1)} frames/s, frame ${mean.toFixed(3)} ms mean, ${median(iterations).toFixed(3)} ms median`);
        await context.close();
      }
    }
    console.log(`page load to the first title frame: ${loads.map((t) => t.toFixed(0)).join(", ")} ms (median ${median(loads).toFixed(0)} ms)`);

    const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
    const page = await context.newPage();
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    await page.goto(address + "frame-bench.html");
    await page.waitForFunction(() => false, null, { timeout: 1000 }).catch(() => {});
    for (let waited = 0; !lines.some((line) => line.startsWith("stage-50-busiest")) && waited < 600; waited++) {
      await page.waitForTimeout(1000);
    }
    console.log("frame benchmark in the page:");
    for (const line of lines.filter((l) => /^(scene|title|stage-)/.test(l))) console.log("  " + line);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.log(error.stack || String(error));
  process.exit(1);
});
