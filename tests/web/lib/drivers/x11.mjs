// The X server's own keyboard and clipboard, for what WebDriver cannot do:
// a held key that the server auto-repeats, and a paste from another program.
import { execFile, spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { promisify } from 'node:util';

const run = promisify(execFile);

// The X server's repeat: the first after `delay` ms, then `rate` a second.
const delay = 250;
const rate = 40;
const xKeys = { Enter: 'Return', NumpadEnter: 'KP_Enter', Space: 'space', Tab: 'Tab' };

// Gives the browser's window the X server's keyboard.
async function focusWindow(windowClass) {
  const { stdout } = await run('xdotool', ['search', '--onlyvisible', '--classname', windowClass]);
  await run('xdotool', ['windowfocus', '--sync', stdout.trim().split('\n')[0]]);
}

/// Strikes `key` on the X server's keyboard, in the browser's window.
export async function pressOnX(windowClass, key) {
  await focusWindow(windowClass);
  await run('xdotool', ['key', xKeys[key]]);
}

/// Holds `key` down on the X server's keyboard, in the browser's window,
/// long enough for at least `repeats` auto-repeated presses, then lets go.
export async function holdOnX(windowClass, key, repeats) {
  await run('xset', ['r', 'rate', String(delay), String(rate)]);
  await focusWindow(windowClass);
  await run('xdotool', ['keydown', xKeys[key]]);
  await sleep(delay + ((repeats + 1) * 1000) / rate);
  await run('xdotool', ['keyup', xKeys[key]]);
}

/// xclip holding `text` as the clipboard, once the X server says it owns it;
/// kill() gives the clipboard up.
export async function offerClipboard(text) {
  // -quiet keeps it in the foreground, where it can be stopped, and chatty: its talk is dropped.
  const xclip = spawn('xclip', ['-selection', 'clipboard', '-quiet'], { stdio: ['pipe', 'ignore', 'ignore'] });
  xclip.stdin.end(text);
  for (let i = 0; i < 200; ++i) {
    const owned = await run('xclip', ['-o', '-selection', 'clipboard', '-t', 'TARGETS']).then(
      () => true,
      () => false,
    );
    if (owned) return xclip;
    await sleep(100);
  }
  xclip.kill();
  throw new Error('xclip never took the clipboard');
}
