// After an input, lets the page run what it queued behind it (timers, focus
// moves, a control hidden once the focus has left it, after the next frame)
// before the test looks: a frame and two turns of the page's event loop.
export function settle(driver) {
  return driver.evaluate(
    () =>
      new Promise((resolve) =>
        requestAnimationFrame(() => setTimeout(() => setTimeout(resolve, 0), 0)),
      ),
  );
}

/// Once the page is ready: it must have the keyboard, or keys sent are lost.
export async function expectFocus(driver) {
  await settle(driver);
  if (!(await driver.evaluate(() => document.hasFocus()))) {
    throw new Error(`${driver.engine}: the page does not have the keyboard focus`);
  }
}
