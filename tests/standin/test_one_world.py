"""The two stand-ins as one small world: market data quotes what the trading service trades, around
the price it fills at, and serves a session only once it has logged in, as the trading side does."""
import queue
import time

import pytest

from modules import FutureRecording, MarketRecording, StockRecording, start
from qxtest import drain, next_event

OK = {"ErrorID": 0, "ErrorMsg": ""}
LOGIN = {"UserId": "trader", "UserPwd": "pw"}

# What both stand-ins list: code, exchange, the trading class, a quantity it takes.
WORLD = [
    ("CL2601", "CME", FutureRecording, "1"),
    ("CL2602", "CME", FutureRecording, "1"),
    ("GC2602", "CME", FutureRecording, "1"),
    ("CN2601", "SGX", FutureRecording, "1"),
    ("00700", "SEHK", StockRecording, "100"),
    ("00005", "SEHK", StockRecording, "400"),
    ("09988", "SEHK", StockRecording, "100"),
]


def wait_for(api, hook, deadline=5.0):
    """The arguments of the next call of `hook`, passing over the others."""
    end = time.monotonic() + deadline
    while True:
        left = end - time.monotonic()
        try:
            name, args = api.events.get(timeout=max(left, 0))
        except queue.Empty:
            raise AssertionError(f"no {hook} within {deadline} s") from None
        if name == hook:
            return args


@pytest.fixture
def world(td, md):
    """Trading and market-data instances made by the test, their sessions started, exited afterwards."""
    md.set_push_interval(0.01)
    made = []

    def make(cls):
        api = cls()
        getattr(api, "createMarketApi" if cls is MarketRecording else
                "createFutureApi" if cls is FutureRecording else "createStockApi")(False)
        made.append(api)
        return start(api)

    yield make
    for api in made:
        api.exit()


def logged_in(api):
    api.reqUserLogin(LOGIN, 1)
    assert wait_for(api, "onRspUserLogin") == (OK, 1, True)
    return api


@pytest.mark.parametrize("code, exchange, trading, qty", WORLD, ids=[row[0] for row in WORLD])
def test_a_buy_at_the_quoted_best_ask_fills_within_the_quoted_prices(world, code, exchange, trading, qty):
    trader = logged_in(world(trading))
    quotes = logged_in(world(MarketRecording))
    quotes.reqMarketData({"MarketType": "1", "SubscMode": "0", "ExchangeCode": exchange, "MarketTrcode": [code]}, 2)
    assert wait_for(quotes, "onRspMarketData")[1:] == (OK, 2, True)
    seen = [wait_for(quotes, "onRtnMarketData")[0] for _ in range(10)]
    quoted = [float(q[key]) for q in seen for key in ("BuyPrice", "CurrPrice", "SalePrice")]
    acted_on = seen[-1]
    order = {"ExchangeCode": exchange, "ContractCode": code, "BidAskFlag": "1", "OrderQty": qty,
             "OrderPrice": acted_on["SalePrice"]}
    if trading is FutureRecording:
        order.update(UserId="trader", OrderType="1")
    trader.reqOrderInsert(order, 3)
    inserted, error, _, _ = wait_for(trader, "onRspOrderInsert")
    assert error == OK, inserted
    trade = wait_for(trader, "onRtnTrade")[0]
    filled = float(trade["FilledPrice"])
    assert float(acted_on["BuyPrice"]) <= filled <= float(acted_on["SalePrice"]), (acted_on, trade)
    assert min(quoted) <= filled <= max(quoted)


def test_a_subscription_before_login_is_refused_as_an_order_is_and_pushes_nothing(world):
    trader = world(FutureRecording)
    quotes = world(MarketRecording)
    trader.reqOrderInsert({"ExchangeCode": "CME", "ContractCode": "CL2601", "BidAskFlag": "1", "OrderQty": "1",
                           "OrderPrice": "71", "OrderType": "1"}, 1)
    order_refusal = wait_for(trader, "onRspOrderInsert")[1]
    request = {"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME", "MarketTrcode": ["CL2601"]}
    assert quotes.reqMarketData(request, 2) == 0
    assert next_event(quotes) == ("onRspMarketData", ({"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME"},
                                                      order_refusal, 2, True))
    assert order_refusal["ErrorID"] != 0
    time.sleep(0.1)  # ten push intervals
    assert drain(quotes) == []
    # The same request once logged in is served.
    logged_in(quotes)
    quotes.reqMarketData(request, 3)
    assert wait_for(quotes, "onRspMarketData")[1:] == (OK, 3, True)
    assert wait_for(quotes, "onRtnMarketData")[0]["TreatyCode"] == "CL2601"
